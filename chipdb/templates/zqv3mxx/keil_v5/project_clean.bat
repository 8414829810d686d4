@echo off
rem Removes what a Keil build leaves beside the project; the sources stay.
del /q *.bak *.dep *.uvguix.* *.scvd 2>nul
rmdir /s /q Objects 2>nul
rmdir /s /q Listings 2>nul
rmdir /s /q DebugConfig 2>nul
