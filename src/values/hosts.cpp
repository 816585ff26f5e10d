/*
 * Holds the five host tables as file-local globals and hands out references to them, so the code
 * that fills an entry and the code that calls through it share one table until Values_ClearHosts
 * resets it.
 */
#include "values/hosts.h"

namespace {

ValuesInterpreterHost g_Interpreter;
ValuesObjectRuntimeHost g_ObjectRuntime;
ValuesResourcesHost g_Resources;
ValuesWorldHost g_World;
ValuesPhysicsHost g_Physics;

}  // namespace

ValuesInterpreterHost& Values_InterpreterHost() { return g_Interpreter; }
ValuesObjectRuntimeHost& Values_ObjectRuntimeHost() { return g_ObjectRuntime; }
ValuesResourcesHost& Values_ResourcesHost() { return g_Resources; }
ValuesWorldHost& Values_WorldHost() { return g_World; }
ValuesPhysicsHost& Values_PhysicsHost() { return g_Physics; }

void Values_ClearHosts() {
    g_Interpreter = {};
    g_ObjectRuntime = {};
    g_Resources = {};
    g_World = {};
    g_Physics = {};
}
