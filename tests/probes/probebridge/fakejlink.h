#pragma once

// Control entries of the test driver, next to the driver entries it fakes.

#include <cstdint>

extern "C" {
void FakeJLink_Reset(void);
const char *FakeJLink_Log(void);
void FakeJLink_ClearLog(void);
// Result of the named entry from now on ("RTT_START", "RTT_STOP", "RTT_GETNUMBUF" for the RTT
// control commands).
void FakeJLink_SetResult(const char *entry, int value);
// The named entry throws a std::exception; with ":unknown" appended, a non-standard one.
void FakeJLink_SetThrow(const char *entry);
void FakeJLink_SetVersions(uint32_t dll, uint32_t hw, int serial);
void FakeJLink_SetIdCode(uint32_t idCode);
void FakeJLink_Poke(uint32_t address, int length, const void *data);
void FakeJLink_Peek(uint32_t address, int length, void *data);
// Up (0) or down (1) channel; at most the first 32 bytes of name are kept, without a NUL.
int FakeJLink_AddRttChannel(int direction, const char *name, uint32_t size);
void FakeJLink_SetRttToHost(int index, const char *data);
const char *FakeJLink_RttFromHost(int index);
}
