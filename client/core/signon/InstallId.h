#pragma once
// A random identifier of this installation, which stands for the disk serial in the machine
// identifier on computers that show none: it identifies the computer as steadily as a serial
// does, and unlike an adapter address it is neither seen on the local network nor changed by a
// new network card. Made once from the system's random source and kept in the profile's secret
// store (a file of mode 0600 in the home folder).

#include <optional>
#include <string>

// The stored identifier, made and stored first when there is none; nothing when it cannot be
// kept (the store refuses, or no random bytes came), so that the caller falls back.
std::optional<std::string> StoredInstallId();
