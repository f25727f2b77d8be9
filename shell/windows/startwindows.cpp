#include "startwindows.h"
