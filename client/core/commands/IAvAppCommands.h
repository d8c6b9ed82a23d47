#pragma once
// What the Start Audio/Video Application command asks of the external audio/video program.

#include <optional>
#include <string>

class IAvAppCommands
{
public:
    virtual ~IAvAppCommands() = default;

    // The address entered in the Start Audio/Video Application dialog; modal, the caller sets the
    // modal state around it.
    virtual std::optional<std::string> RunStartAvApp() = 0;
    virtual void StartAvApp(const std::string& address) = 0;
};
