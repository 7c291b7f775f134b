#pragma once
// good
#include <string>
