#pragma once

// Settings of the code editing page that belong to a project: the probe link and clock
// used by download and scope, the erase-all flag, and the chip the project targets.
struct EditConfig
{
    int chipIndex = 0;
    int link = 0;  // index into FormEdit::LinkNames()
    int clock = 0; // probe clock in kHz; 0 = the probe's default
    bool eraseAll = false;
};
