// The loader of every script: the crypt read, compilation, the table of compiled scripts and
// execution.
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/script/ScriptHost.h"

#include <js/CompilationAndEvaluation.h>
#include <js/CompileOptions.h>
#include <js/SourceText.h>
#include <jsfriendapi.h>

#include <cstring>
#include <memory>
#include <string>

namespace engine {

namespace {
// Flags of the crypt read for scripts: decipher, then decompress.
constexpr int kScriptReadFlags = 3;
} // namespace

bool ScriptHost::runScript(const char* path, JS::HandleObject global, JSContext* cx) {
    if (!path || !m_cx) return false;
    if (!cx) cx = m_cx;
    JS::RootedObject target(cx, global ? global.get() : m_global->get());

    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = path[0] == '/' ? std::string(path) : files->fullPathForFilename(path);

    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(files->getCrpytFileData(fullPath.c_str(), "rb", &size, kScriptReadFlags));
    if (!data) return false;
    // A buffer that no read step changed has no terminator: the text ends at the first NUL or at
    // the size, whichever comes first.
    std::size_t length = strnlen(reinterpret_cast<const char*>(data.get()), size);

    JSAutoRealm realm(cx, target);
    JS::CompileOptions options(cx);
    options.setFileAndLine(fullPath.c_str(), 1);
    JS::SourceText<mozilla::Utf8Unit> source;
    JS::RootedScript script(cx);
    if (source.init(cx, reinterpret_cast<const char*>(data.get()), length, JS::SourceOwnership::Borrowed))
        script = JS::Compile(cx, options, source);
    data.reset();
    if (!script) {
        reportPendingException(cx);
        return false;
    }
    m_compiledScripts[path] = std::make_unique<JS::PersistentRootedScript>(cx, script);

    ++m_runDepth;
    JS::RootedValue completion(cx);
    bool evaluatedOK = JS_ExecuteScript(cx, script, &completion);
    --m_runDepth;
    if (!evaluatedOK) {
        engine::log("(evaluatedOK == JS_FALSE)");
        reportPendingException(cx);
        return false;
    }
    // Promise reactions run once the outermost script has finished, as after any task.
    if (m_runDepth == 0) js::RunJobs(cx);
    return true;
}

} // namespace engine
