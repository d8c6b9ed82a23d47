#pragma once
// Whom the gesture palette tells of a choice: a chat input page, an instant-message dialog or the
// in-place file transfer, one at a time. Each is reached through the small interface here, which
// the page, the dialog and the transfer implement when they are built.

// A chat input page: 1 when a gesture is now chosen, 0 when the choice was taken back.
class IGestureInputPage
{
public:
    virtual ~IGestureInputPage() = default;
    virtual void OnGestureChosen(int flag) = 0;
};

// An instant-message dialog: it reads the choice back from the palette.
class IGestureImDialog
{
public:
    virtual ~IGestureImDialog() = default;
    virtual void SetFile(int fromPalette) = 0;
};

// The in-place file transfer: it reads the chosen file's title back and clears the palette's
// choice when one of its dialogs waits for a gesture; 1 then, else 0.
class IGestureTransfer
{
public:
    virtual ~IGestureTransfer() = default;
    virtual int SendGesture() = 0;
};
