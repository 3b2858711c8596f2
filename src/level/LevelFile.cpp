/*
 * Reads a level file and settles on one verdict, stopping at the first stage that fails: reading,
 * parsing, then judging.
 */
#include "level/LevelFile.h"

#include "data/JSONNode.h"
#include "engine/FrontEnd.h"
#include "level/LevelCheck.h"

namespace tessel {

LevelFile::Result LevelFile::Read(engine::IFileSystem& files, const std::string& path) {
    Result result;
    const std::optional<std::string> text = files.ReadRegularFile(path, MAX_BYTES, result.reason);
    // The verdict is still UNREADABLE, its initial value.
    if (!text) return result;
    try {
        const JSONNode json = JSONNode::Parse(*text);
        // Caught below, so it ends as NOT_A_LEVEL with this text as the reason.
        if (!json.IsObject()) throw LevelFileError("A level file holds one JSON object");
        result.level = LevelProperties(json);
        // Missing parts read as a blank board and no pieces; say what is missing instead.
        if (!json["board"].IsObject()) result.faults.emplace_back("The level has no board");
        if (!json["pieces"].IsArray() || json["pieces"].Count() == 0)
            result.faults.emplace_back("The level has no pieces");
    } catch (const std::exception& e) {
        result.reason = e.what();
        result.verdict = Verdict::NOT_A_LEVEL;
        return result;
    }
    // LevelCheck runs only when both parts are present; otherwise it would report the same gaps
    // again.
    if (result.faults.empty()) result.faults = LevelCheck::Faults(*result.level);
    result.verdict = result.faults.empty() ? Verdict::SOUND : Verdict::UNSOUND;
    return result;
}

}  // namespace tessel
