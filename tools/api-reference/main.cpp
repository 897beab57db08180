// vorlap-api-reference: writes the script API reference from what the game binds. It starts the
// script host with every binding the game adds at start-up, walks the global object from a script,
// and reads each function's arguments and result from the binding layer's records.
//     vorlap-api-reference OUT            writes the reference to OUT
//     vorlap-api-reference --check FILE   exit 1 when FILE differs from what is bound now
#include "Classes/GameScriptBindings.h"
#include "ReferenceHeader.h"
#include "ReferenceWalk.h"
#include "engine/script/BindingErrors.h"
#include "engine/script/BindingLayer.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/Conversions.h"
#include "engine/script/FunctionSignature.h"
#include "engine/script/ScriptHost.h"
#include "engine/script/ScriptVm.h"

#include <js/PropertyAndElement.h>
#include <jsfriendapi.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using namespace engine::script;

bool returnText(JSContext* cx, const JS::CallArgs& args, const std::string& text) {
    return fromString(cx, text, args.rval());
}

// bindingSignature(fn): the recorded signature of a function the binding layer defined ("" when
// none was recorded), or null for any other value.
bool bindingSignature(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().setNull();
    if (args.length() != 1 || !args[0].isObject() || !JS_ObjectIsFunction(&args[0].toObject())) return true;
    JS::RootedFunction function(cx, JS_GetObjectFunction(&args[0].toObject()));
    // Scripted functions have no binding site; only natives are asked for one.
    if (!function || JS_GetFunctionScript(cx, function)) return true;
    const BindingSite* site = bindingSiteOf(&args[0].toObject());
    return site ? returnText(cx, args, signatureOf(site->native)) : true;
}

// constructorSignature(prototype): for the prototype of a bound class, its constructor's signature,
// "none" when it has no script constructor, "refused" when `new` ends the script, "" when none
// was recorded; null for any other value.
bool constructorSignature(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().setNull();
    if (args.length() != 1 || !args[0].isObject()) return true;
    const JSObject* prototype = &args[0].toObject();
    const TypeRecord* found = nullptr;
    BindingLayer::current()->types().forEach([&](const TypeRecord& record) {
        if (record.proto.get() == prototype) found = &record;
    });
    if (!found) return true;
    if (!found->constructor) return returnText(cx, args, "none");
    if (found->constructor == refusingConstructor) return returnText(cx, args, "refused");
    return returnText(cx, args, signatureOf(found->constructor));
}

// The reference as the bindings make it now; empty when the script host cannot walk them.
std::string makeReference() {
    engine::ScriptHost* host = engine::ScriptHost::getInstance();
    vorlap::addGameScriptBindings(host);
    if (!host->start()) return {};
    std::string body;
    {
        // The roots go before the context does.
        JSContext* cx = host->getGlobalContext();
        JS::RootedObject global(cx, host->getGlobalObject());
        JS::RootedValue result(cx);
        if (JS_DefineFunction(cx, global, "bindingSignature", bindingSignature, 1, 0) &&
            JS_DefineFunction(cx, global, "constructorSignature", constructorSignature, 1, 0) &&
            host->evaluateString(kReferenceWalk, &result, "reference-walk.js") && result.isString())
            toString(cx, result, &body);
    }
    engine::ScriptHost::destroyInstance();
    engine::ScriptVm::shutDown();
    return body.empty() ? body : std::string(kReferenceHeader) + body;
}

std::string readFile(const char* path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    *ok = bool(in) || in.eof();
    return text.str();
}

// The first line where two texts differ, counted from 1.
int firstDifferentLine(const std::string& a, const std::string& b) {
    int line = 1;
    for (std::size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
        if (a[i] == '\n') ++line;
    return line;
}

int usage(std::FILE* to, int status) {
    std::fputs("usage: vorlap-api-reference OUT | --check FILE\n"
               "  OUT            write the script API reference to OUT\n"
               "  --check FILE   exit 1 when FILE is not the reference of what is bound now\n",
               to);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) return usage(stdout, 0);
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (!check && (argc != 2 || argv[1][0] == '-')) return usage(stderr, 2);
    const char* path = argv[argc - 1];

    const std::string reference = makeReference();
    if (reference.empty()) {
        std::cerr << "vorlap-api-reference: the script host could not walk its bindings\n";
        return 1;
    }
    if (check) {
        bool ok = false;
        const std::string kept = readFile(path, &ok);
        if (!ok) {
            std::cerr << "vorlap-api-reference: cannot read " << path << "\n";
            return 1;
        }
        if (kept == reference) return 0;
        std::cerr << "vorlap-api-reference: " << path << " differs from the bindings from line "
                  << firstDifferentLine(kept, reference)
                  << "; write it again with: cmake --build <build folder> --target script_api_reference\n";
        return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << reference;
    out.close();
    if (!out) {
        std::cerr << "vorlap-api-reference: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}
