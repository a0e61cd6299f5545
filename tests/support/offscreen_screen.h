#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
#include <string>

// Headless runs use Qt's offscreen platform, whose screen is 800 x 800 by
// default: touch points beyond it find no window. Give it a screen large
// enough for every stage size we test (2560 x 1600 and more).
inline void useLargeOffscreenScreen() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") return;
    static std::string file = "/tmp/kalkora-offscreen-" + std::to_string(::getpid()) + ".json";
    if (FILE* f = std::fopen(file.c_str(), "w")) {
        std::fputs(
            "{\"screens\": [{\"name\": \"stage\", \"x\": 0, \"y\": 0, \"width\": 3840, \"height\": 2400, "
            "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}",
            f);
        std::fclose(f);
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + file.c_str());
        static struct Cleanup {
            ~Cleanup() { std::remove(file.c_str()); }
        } cleanup;
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}
