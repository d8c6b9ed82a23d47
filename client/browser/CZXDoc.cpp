/*
 * Gives the framework the run-time class information with which it creates CZXDoc objects
 * dynamically.
 */
#include "client/browser/CZXDoc.h"

using win::CDocument;

IMPLEMENT_DYNCREATE(CZXDoc, CDocument)
