#pragma once
// The whole vocabulary of the automation service, fixed at build time: the service name, the
// marker name that only announces a running client, and the topics with their items. The
// enabled flags, item masks and event bits mark the items whose messages are advised; nothing
// tests them.

#include <cstdint>

struct ZxDdeItemRecord
{
    const char* name; // null ends the topic's items
    uint32_t eventBit;
};

struct ZxDdeTopicRecord
{
    const char* name; // null ends the table
    uint32_t enabled;
    uint32_t itemMask;
    ZxDdeItemRecord items[10]; // at most nine, as the list ends at the first slot without a name
};

struct ZxDdeServiceTable
{
    const char* markerName;
    const char* serviceName;
    const ZxDdeTopicRecord* topics;
};

extern const ZxDdeServiceTable kZxDdeServiceTable;

// The item of the topics whose other item names are numbers handed to the owner.
inline constexpr const char* kZxDdeParametersList = "ParametersList";
