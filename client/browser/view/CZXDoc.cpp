/*
 * Gives the browser frame's document the run-time class that dynamic creation needs.
 */
#include "client/browser/view/CZXDoc.h"

using win::CDocument;

IMPLEMENT_DYNCREATE(CZXDoc, CDocument)
