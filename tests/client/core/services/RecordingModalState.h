#pragma once
// The application's modal state as a test sets it: IsModal answers what the test set, and every
// change a window asks for is handed to Changed, which a window's double overrides to log it as
// that window's tests read it.

#include "client/core/services/IModalState.h"

class RecordingModalState : public IModalState
{
public:
    bool modal = false;

    bool IsModal() const override { return modal; }
    void SetModalState(int state) override { Changed(state); }

protected:
    virtual void Changed(int /*state*/) {}
};
