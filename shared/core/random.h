#pragma once
// The program-wide pseudo-random generator. One linear congruential sequence is
// shared by every window, so a caller that sets the seed gets the same draws
// again (a series number, the sum of a student's name characters).
//
// Each draw steps RandSeed = RandSeed * 134775813 + 1 (mod 2^32) first and then
// uses the new value.

#include <cstdint>

namespace zant {

uint32_t RandSeed();
void SetRandSeed(uint32_t seed);
// Seeds from the clock.
void Randomize();
// An integer in [0, n): (seed * n) >> 32. For n <= 0 the seed still steps and 0 is returned.
int32_t Random(int32_t n);
// A real in [0, 1): seed * 2^-32.
double Random();
// An integer between a and b: min(a, b) + Random(|b - a|).
int32_t RandomRange(int32_t a, int32_t b);
// A normal draw with the given mean and standard deviation (polar method, two reals per attempt).
double RandG(double mean, double stdDev);

} // namespace zant
