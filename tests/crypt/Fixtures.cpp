/*
 * Produces the test data: repeatable text, code-like and image-like bytes, which are then wrapped
 * in the layers the readers have to remove. Content goes to a temporary file, through lzma_alone
 * and back as a container, and is then enciphered with CXTEA. Tests using the container helpers
 * therefore need lzma_alone on PATH. Helpers that cannot deliver throw, so a broken setup is not
 * mistaken for a decoder fault.
 */
#include "tests/crypt/Fixtures.h"

#include "Classes/crypt/CXTEA.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <random>
#include <stdexcept>

extern char** environ;

namespace vorlap_test {

std::string scriptText(std::size_t bytes) {
    static const char* const names[] = {"player", "coin", "gem", "dragon", "floor", "tile", "score",
                                        "lives", "runner", "menu", "layer", "sprite", "action"};
    std::mt19937 random(20240611);
    std::string text;
    while (text.size() < bytes) {
        const char* a = names[random() % 13];
        const char* b = names[random() % 13];
        text += "var " + std::string(a) + "_" + std::to_string(random() % 500) + " = vl.GameManager." + b +
                "(" + std::to_string(random() % 10000) + ", \"" + a + "\");\n";
        if (random() % 7 == 0) text += "if (" + std::string(b) + ".isVisible()) { " + a + ".run(); }\n";
    }
    // The loop stops at the first whole line that reaches the length, so the cut gives exactly
    // `bytes` bytes and may end in the middle of a line.
    text.resize(bytes);
    return text;
}

Bytes machineCode(std::size_t bytes) {
    std::mt19937 random(7);
    Bytes code;
    while (code.size() < bytes) {
        code.push_back(0xE8); // call rel32: what the x86 filter turns into absolute targets
        // The operand is a target minus the current position, so adding positions back leaves only
        // 64 distinct values, which compress well. Unsigned wraparound is intended once the
        // position exceeds the target. The first operand with a random part of 0 is 0x1000 - 1 =
        // 0xFFF, as the opcode has already been stored.
        const uint32_t target = 0x1000 + (random() % 64) * 0x40 - static_cast<uint32_t>(code.size());
        for (int i = 0; i < 4; ++i) code.push_back(static_cast<unsigned char>(target >> (8 * i)));
        for (int i = 0; i < 3; ++i) code.push_back(static_cast<unsigned char>(0x48 + random() % 4));
    }
    code.resize(bytes);
    return code;
}

Bytes pngLikeBytes(std::size_t bytes) {
    Bytes png = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    std::mt19937 random(3);
    while (png.size() < bytes) png.push_back(static_cast<unsigned char>(random()));
    // This matters for lengths below 8, where the signature itself is cut short.
    png.resize(bytes);
    return png;
}

int runProgram(const std::vector<std::string>& argv) {
    // The pointers refer to the strings in argv, which outlive the call, and the list must end in
    // a null pointer.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These redirections take effect in the child only; the test's own output stays as it is.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number directly, so a nonzero result means that no child
    // exists to wait for.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // An exit status lies between 0 and 255, so -1 stays distinct and also covers a child ended by
    // a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

Bytes runLzmaAlone(const Bytes& content, const std::vector<std::string>& switches) {
    TempFolder folder;
    const std::string in = folder.write("in", content);
    const std::string out = folder.at("out");
    std::vector<std::string> argv = {"lzma_alone", "e", in, out};
    argv.insert(argv.end(), switches.begin(), switches.end());
    if (runProgram(argv) != 0) throw std::runtime_error("lzma_alone failed");
    // Reads the result while `folder` is still in scope.
    return readBytes(out);
}

} // namespace

Bytes lzmaAloneX86Container(const Bytes& content) { return runLzmaAlone(content, {"-f86+"}); }

Bytes lzmaAlonePlainContainer(const Bytes& content) {
    Bytes container = runLzmaAlone(content, {});
    // lzma_alone without the filter switch writes no filter byte, so it is added in front; 0
    // stands for no filter.
    container.insert(container.begin(), 0);
    return container;
}

Bytes encipher(const Bytes& plain, const char* key) {
    Bytes out(vorlap::CXTEA::GetSafeEncryptOutBufferLength(static_cast<uint32_t>(plain.size())));
    const uint32_t length = vorlap::CXTEA::Encrypt(plain.data(), static_cast<uint32_t>(plain.size()), out.data(),
                                                   static_cast<uint32_t>(out.size()), key);
    // Encrypt returns 0 for empty input as well, so enciphering nothing throws here.
    if (length == 0) throw std::runtime_error("encipher failed");
    out.resize(length);
    return out;
}

Bytes resourceFile(const Bytes& content, const char* key) { return encipher(lzmaAlonePlainContainer(content), key); }

// The prefix must be nonempty and no longer than the image.
Bytes partlyEncipheredPng(const Bytes& png, std::size_t prefixBytes, const char* key) {
    const Bytes head(png.begin(), png.begin() + static_cast<long>(prefixBytes));
    const Bytes prefix = encipher(head, key);
    Bytes file(2 + prefix.size() + png.size() - prefixBytes);
    // The header stores the enciphered length, not prefixBytes, high byte first. A prefix of 500
    // enciphers to 512 bytes, giving 0x02 0x00.
    file[0] = static_cast<unsigned char>(prefix.size() >> 8);
    file[1] = static_cast<unsigned char>(prefix.size());
    std::copy(prefix.begin(), prefix.end(), file.begin() + 2);
    std::copy(png.begin() + static_cast<long>(prefixBytes), png.end(), file.begin() + 2 + static_cast<long>(prefix.size()));
    return file;
}

} // namespace vorlap_test
