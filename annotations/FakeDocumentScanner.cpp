#include "FakeDocumentScanner.h"

namespace {
FakeDocumentScanner g_fakeScanner;
}  // namespace

FakeDocumentScanner* g_pGlobalFakeDocumentScanner = &g_fakeScanner;
IDocumentScanner* g_pGlobalDocumentScanner = &g_fakeScanner;
