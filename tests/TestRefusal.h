// A scene file the loader must refuse, and the check that it does so in one line that says
// where and what.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/scene/Assets.h"
#include "host/scene/SceneData.h"

namespace testing_support {

struct Broken {
    const char* what;
    const char* text;
    std::vector<std::string> mustSay;
};

inline void ExpectRefused(const Broken& b, const char* file) {
    SCOPED_TRACE(b.what);
    try {
        host::SceneLoader::ParseScene(b.text, file);
        ADD_FAILURE() << "loaded without complaint";
    } catch (const host::LoadError& e) {
        std::string message = e.what();
        for (const std::string& part : b.mustSay) EXPECT_NE(message.find(part), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
    }
}

}  // namespace testing_support
