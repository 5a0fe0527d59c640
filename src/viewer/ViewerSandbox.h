#pragma once

#include <QByteArray>
#include <sys/types.h>

// Whether the web engine of the viewer keeps its sandbox. The engine refuses to start as root
// with its sandbox, so the viewer turns the sandbox off only when the process really is root
// (its real and its effective user both 0); the page is then confined by the viewer itself (no
// request but the page's own file, no navigation after it, and no web address at all). In any
// other process an inherited switch that turns the sandbox off is removed, so that nothing in
// the environment can take the sandbox away from an ordinary user's viewer.
namespace ViewerSandbox {

// Sets this process's environment for the engine; call before the application object is made.
// True when the engine runs with its sandbox.
bool Prepare();

// The same for the given users, on the given environment values (tests): the new value of
// QTWEBENGINE_DISABLE_SANDBOX (empty: unset) and QTWEBENGINE_CHROMIUM_FLAGS.
struct Environment {
    QByteArray disableSandbox;
    QByteArray chromiumFlags;
};
bool Decide(uid_t realUser, uid_t effectiveUser, Environment& env);

} // namespace ViewerSandbox
