#pragma once
// How many files the saving helper (WholeFile) has put in place since the program
// started: a window tells by it whether a step of its own saved a file.

#include <QtGlobal>

namespace zant {

quint64 committedFileCount();

} // namespace zant
