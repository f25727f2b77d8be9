#pragma once
// Numbers below one thousand billion written in Romanian words
// (2021 -> "două mii douăzeci și unu"), for the cloned-problem creator and the
// natural-numbers lesson. A result begins with a blank unless it begins with one
// of the phrases "o mie", "două mii", "un milion", "două milioane", "un miliard",
// "două miliarde" or a "douăsprezece ..." phrase; words are separated by one blank.
// 0 gives " Zero".

#include <QString>

#include <cstdint>

namespace zant {

// Words of 0..999 with the masculine, feminine and million-count unit words.
QString NAtoCRoman999(int64_t n);
QString NAtoCRoman999F(int64_t n);
QString NAtoCRoman999A(int64_t n);
// Words of n below 10^6 (thousands), 10^9 (millions) and 10^12 (billions).
QString NAtoCRoman999M(int64_t n);
QString NAtoCRoman999ML(int64_t n);
// 10^12 or more gives the empty text; a negative n (not expected) gives the words
// of its groups of three digits from the highest, without sign or scale words.
QString NArabToRomanString(int64_t n);
inline QString NAtoCRoman999MLD(int64_t n) { return NArabToRomanString(n); }

} // namespace zant
