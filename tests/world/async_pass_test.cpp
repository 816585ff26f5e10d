#include <gtest/gtest.h>

#include "ds/ds_tables.h"
#include "ds/request_maps.h"
#include "platform/request_context.h"
#include "vm/builtins/variable_host.h"
#include "world/run.h"
#include "world/run_state.h"

namespace {

int g_Delivered = 0;

// What an asynchronous event's script does when it reads the map: take the
// ds lock that the pass already holds.
int TakesTheDsLock(HTTP_REQ_CONTEXT*, void*, int* outMapId) {
    DS_Lock();
    *outMapId = -1;
    ++g_Delivered;
    DS_Unlock();
    return 62;
}

TEST(AsyncPass, CompletedRequestIsDeliveredOnceUnderTheLocks) {
    HttpContext_UseDsMaps(nullptr);
    g_Delivered = 0;
    HTTP_REQ_CONTEXT* context =
        HttpContext_New<HTTP_REQ_CONTEXT>(true, "http://example.invalid/", 0, TakesTheDsLock, nullptr, nullptr);
    context->status = kHttpComplete;
    Run_AsyncEvents();  // would hang here if the locks were not re-entrant
    EXPECT_EQ(g_Delivered, 1);
    EXPECT_EQ(HttpContext_Head(), nullptr);
    EXPECT_EQ(Run_GameState().asyncLoad, -1);
    Run_AsyncEvents();  // the context is gone: nothing is delivered again
    EXPECT_EQ(g_Delivered, 1);
}

}  // namespace
