#pragma once

#include "engine/persist/DataFile.h"

#include <gtest/gtest.h>

#include <string>

// A test's own values for one data file, through the game's override of asset
// files, so that a designer's edit of the shipped file changes no test. The
// shipped file is read again when it goes.
template <class T>
class FixtureData final {
public:
    FixtureData(engine::DataFile<T>& file, const std::string& text) : file(file)
    {
        engine::OverrideAsset(file.Name(), text);
        const auto problem = file.Reload();
        EXPECT_FALSE(problem.has_value()) << (problem ? problem->Message() : "");
    }
    ~FixtureData()
    {
        engine::ClearAssetOverride(file.Name());
        EXPECT_FALSE(file.Reload().has_value());
    }
    FixtureData(const FixtureData&) = delete;
    FixtureData& operator=(const FixtureData&) = delete;

private:
    engine::DataFile<T>& file;
};
