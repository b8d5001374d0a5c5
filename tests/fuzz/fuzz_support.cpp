// The fuzz targets' application and scratch folder.
#include "fuzz_support.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace pamuri::fuzz {

namespace {
QTemporaryDir* scratch = nullptr;
}  // namespace

std::string scratchPath(const std::string& name) {
    return scratch->filePath(QString::fromStdString(name)).toStdString();
}

std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = scratchPath(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    require(out.good(), "the scratch file is written");
    return path;
}

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}  // namespace pamuri::fuzz

// Starts the application once, on the offscreen platform, before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both live for the whole run; the folder is removed at exit.
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir dir;
    pamuri::fuzz::scratch = &dir;
    return 0;
}
