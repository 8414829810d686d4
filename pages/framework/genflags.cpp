/*
 * Defines the four generation switches, all off at program start.
 */
#include "pages/framework/genflags.h"

bool g_rttEnabled = false;
bool g_kfifoEnabled = false;
bool g_rtosEnabled = false;
bool g_platformEnabled = false;
