#pragma once
// The document of a browser frame. Closing a browser frame never asks to save.

#include "platform/framework/CDocument.h"

class CZXDoc : public win::CDocument
{
    DECLARE_DYNCREATE(CZXDoc)

public:
    win::BOOL SaveModified() override { return TRUE; }
};
