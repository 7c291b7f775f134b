#pragma once
// good: a platform header that includes only the standard library.
#include <string>
