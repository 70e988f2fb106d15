/*
 * Runs a game script in-process and hands the test its parsed output. Each Run builds a new driver
 * on the fixture's data folder, so two runs in one test share what the first left on disk, and
 * TearDown removes the folder before the next test.
 */
#pragma once

#include "tools/driver/ScriptDriver.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using Json = nlohmann::json;

// Runs scripts on a fresh data folder, as the game binary does.
class ScriptRunTest : public ::testing::Test {
protected:
    std::filesystem::path dataDir;

    void SetUp() override
    {
        engine::PlatformLog().SetEchoToStderr(false);
        engine::PlatformLog().Clear();
        // Only the name is made here, not the folder. The random suffix keeps test processes that
        // run at the same time out of each other's data.
        std::random_device seed;
        dataDir = std::filesystem::temp_directory_path() / ("skyfleet-driver-" + std::to_string(seed()));
    }
    void TearDown() override
    {
        // With an error_code, remove_all reports a failure here instead of throwing out of the
        // teardown.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
        engine::PlatformLog().SetFile("");
    }

    struct Result {
        skyfleet::ScriptDriver::Status status;
        std::vector<Json> dumps;
        std::string errors;
    };

    // Run a script; no ad covers the game unless a fill rate is given.
    Result Run(const std::string& script, double adsFill = 0.0)
    {
        skyfleet::SessionOptions options;
        options.dataDir = dataDir;
        // A fixed start time keeps dates in the output the same on whichever day the tests run.
        options.clockStart = engine::ParseLocalDateTime("2026-12-24 09:00:00");
        options.adsFill = adsFill;
        std::ostringstream out, err;
        skyfleet::ScriptDriver driver(options, out, err);
        // The script has to finish here, because both streams are read only afterwards.
        Result result{driver.Run(script), {}, {}};
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            // Each output line must be a whole JSON value; parse throws on anything else, an empty
            // line included, and that fails the test.
            result.dumps.push_back(Json::parse(line));
        }
        result.errors = err.str();
        return result;
    }
};

