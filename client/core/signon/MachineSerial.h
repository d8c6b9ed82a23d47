#pragma once
// The text that identifies the computer at sign-on: the serial number of the first fixed disk
// that has one, else the address of the last network adapter.

#include "client/core/signon/IMachineIdReaders.h"

#include <string>
#include <string_view>

// Words first..last, each high byte then low byte; trailing spaces removed, but never the first
// character; leading spaces stay.
std::string SerialFromWords(const IdentifyWords& words, int first = 10, int last = 19);

// The words a serial text stands in as words 10 to 19: its first 20 bytes, padded with spaces.
IdentifyWords WordsFromSerialText(std::string_view text);

// Takes the drive's serial into serialBuffer when the buffer is still empty and the first or
// the twentieth character is a letter or a digit; the first serial found wins.
bool TakeSerial(std::string& serialBuffer, int drive, const IdentifyWords& words);

// The serial: the kernel's serial texts of the fixed disks first, then their IDENTIFY data,
// each through TakeSerial; empty when no disk has one.
std::string ReadMachineSerial(IMachineIdReaders& readers);
std::string ReadMachineSerial();

// Sets out to 12 upper-case hexadecimal digits of the last adapter address that is not the
// placeholder "DEST" 00 00; leaves it empty when there is none. Returns out.
std::string& AdapterText(std::string& out, IMachineIdReaders& readers);
std::string& AdapterText(std::string& out);
