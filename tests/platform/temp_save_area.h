// Test fixture: a game folder as the current folder and a save area under a
// temporary XDG_DATA_HOME, both removed afterwards.
#pragma once

#include "platform/program_paths.h"
#include "platform/save_area.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// The root folder is named after the process id and the test, so test processes running at the
// same time do not share files. SetUp itself does not create save_, so a test that puts something
// there directly must make the folder first or use WriteText.
class TempSaveArea : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("dravik_" + std::to_string(::getpid()) + "_" + info->name());
        // Clears what a crashed run with the same process id and test name may have left.
        fs::remove_all(root_);
        game_ = root_ / "game";
        data_ = root_ / "data";
        fs::create_directories(game_);
        fs::create_directories(data_);
        oldCwd_ = fs::current_path();
        fs::current_path(game_);
        ::setenv("XDG_DATA_HOME", data_.c_str(), 1);
        ProgramPaths_SetGameFileName((game_ / "data.win").c_str());
        ProgramPaths_SetSaveFolderName("MyGame");
        ProgramPaths_ReplaceSavePrePend("");
        LoadSave_SetWorkingDirectory(game_.c_str());
        LoadSave_SetParentSaveFolder(nullptr);
        save_ = data_ / "MyGame";
    }
    void TearDown() override {
        // Leaves the game folder before it is deleted, so the process does not keep a current
        // folder that no longer exists.
        std::filesystem::current_path(oldCwd_);
        PathList_Clear(LoadSave_SaveAllowList());
        PathList_Clear(LoadSave_BundleAllowList());
        LoadSave_SetWorkingDirectory(nullptr);
        LoadSave_SetParentSaveFolder(nullptr);
        std::filesystem::remove_all(root_);
    }

    static void WriteText(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        // The unnamed stream is closed at the end of this statement, so the file is complete when
        // the method returns.
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string ReadText(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path root_, game_, data_, save_, oldCwd_;
};
