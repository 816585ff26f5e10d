/* A small native library for the extension and external-call game tests:
 * real and text functions, initialization and finalization counters, and
 * the "RegisterCallbacks" hand-over with one function that posts an
 * asynchronous event through it (one to a subtype of its choice), and two
 * functions that crash on purpose (a bad read, an abort) for the headless
 * crash report. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef void (*PostFn)(int map, int subtype);
typedef int (*CreateMapFn)(int count, ...);
typedef unsigned char (*AddRealFn)(int map, const char* key, double value);
typedef unsigned char (*AddStringFn)(int map, const char* key, const char* value);

static int g_inits;
static char g_text[256];
static PostFn g_post;
static CreateMapFn g_createMap;
static AddRealFn g_addReal;
static AddStringFn g_addString;

double ext_add(double a, double b) { return a + b; }

double ext_sum5(double a, double b, double c, double d, double e) { return a + b + c + d + e; }

const char* ext_greet(const char* name) {
    snprintf(g_text, sizeof g_text, "Hello, %s", name ? name : "(null)");
    return g_text;
}

const char* ext_join(const char* a, double n, const char* b) {
    snprintf(g_text, sizeof g_text, "%s|%g|%s", a ? a : "(null)", n, b ? b : "(null)");
    return g_text;
}

double ext_length(const char* text) { return text ? (double)strlen(text) : -1.0; }

const char* ext_nothing(void) { return NULL; }

double ext_init(void) {
    ++g_inits;
    return 0;
}

double ext_init_count(void) { return g_inits; }

double ext_final(void) {
    printf("ext_final ran after %d initialization(s)\n", g_inits);
    fflush(stdout);
    /* The library stays loaded after the game ends: a game started again in
       the same process counts its own initializations. */
    g_inits = 0;
    return 0;
}

void ext_RegisterCallbacks(void* post, void* createMap, void* addReal, void* addString) {
    g_post = (PostFn)post;
    g_createMap = (CreateMapFn)createMap;
    g_addReal = (AddRealFn)addReal;
    g_addString = (AddStringFn)addString;
}

double ext_post(double value, const char* text) {
    if (!g_post || !g_createMap || !g_addReal || !g_addString) return -1;
    int map = g_createMap(1, "value", value, (const char*)0);
    g_addString(map, "text", text ? text : "");
    g_addReal(map, "twice", value * 2);
    g_post(map, 70);
    return map;
}

/* Reads from address 16, which is never mapped: a native fault inside a
 * built-in call (not a null pointer, which sanitizer builds would catch
 * before the read). */
double ext_fault(void) {
    volatile double* volatile nowhere = (volatile double*)16;
    return *nowhere;
}

/* Ends the process the way an uncaught exception does. */
double ext_abort(void) {
    abort();
    return 0;
}

/* Posts a map {"subtype": subtype} to the asynchronous event of that
 * subtype; the map id, or -1 without the callbacks. */
double ext_post_to(double subtype) {
    if (!g_post || !g_createMap) return -1;
    int map = g_createMap(1, "subtype", subtype, (const char*)0);
    g_post(map, (int)subtype);
    return map;
}
