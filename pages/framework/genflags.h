#pragma once

// Set by each generation run before any file is copied or written, and left set afterwards;
// the pages and emitters only read them.
extern bool g_rttEnabled;
extern bool g_kfifoEnabled;
extern bool g_rtosEnabled;
extern bool g_platformEnabled;
