// Writes the fuzz targets' seed corpora from the shipped resources: level files and their
// identifiers, the configuration, every template and scene, every text the game's data holds
// (for the rich-text and format-string parsers), and a new player's profile in each of the
// three ways the profile target reads one.
//
//   tessel-fuzz-seeds RESOURCES OUT   (OUT/<target>/ per target)

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/Config.h"
#include "platform/headless/Headless.h"
#include "progress/Profile.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The folder may exist already; a seed of the same name is overwritten.
void Write(const fs::path& folder, const std::string& name, const std::string& text) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << text;
}

// Every string value in a document, keys left out.
void Strings(const nlohmann::json& value, std::set<std::string>& out) {
    if (value.is_string()) {
        out.insert(value.get<std::string>());
    } else if (value.is_structured()) {
        // Iterating a JSON object this way yields its values without their keys, and an array its
        // elements, so one loop serves both.
        for (const auto& item : value)
            Strings(item, out);
    }
}

// Turns a relative path into a single file name, as "Scenes/A/B.json" into "Scenes_A_B.json".
// Files with the same name in different folders therefore stay apart in a target's one flat
// folder.
std::string Flat(const fs::path& relative) {
    std::string name = relative.generic_string();
    for (char& ch : name) {
        if (ch == '/') ch = '_';
    }
    return name;
}

}  // namespace

// One walk over the resources copies whole files as seeds and gathers identifiers and texts, which
// are written out afterwards under running numbers. The profile seeds come last because they need
// a running game.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tessel-fuzz-seeds RESOURCES OUT\n";
        return 2;
    }
    const fs::path resources = argv[1];
    const fs::path out = argv[2];
    // Sets drop duplicates and keep a sorted order, so the same resources give the same numbered
    // seeds on each run.
    std::set<std::string> texts, ids;
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const fs::path relative = fs::relative(entry.path(), resources);
        const std::string text = ReadText(entry.path());
        const std::string top = relative.begin()->string();
        const std::string generic = relative.generic_string();
        // Tested ahead of the plain "JSON" case, which would otherwise take the level files for
        // configuration.
        if (generic.starts_with("JSON/Levels/")) {
            Write(out / "level_file", Flat(relative), text);
        } else if (top == "Prefabs" || top == "Scenes") {
            Write(out / "template", Flat(relative), text);
        } else if (top == "JSON") {
            Write(out / "config", Flat(relative), text);
        }
        // The arguments after the text mean no callback, no exceptions and comments allowed.
        // Broken text gives a discarded value; its file has already been written as a seed by
        // then, and just its strings are skipped.
        const auto document = nlohmann::json::parse(text, nullptr, false, true);
        if (document.is_discarded()) continue;
        if (document.is_object() && document.contains("id") && document["id"].is_string()) {
            ids.insert(document["id"].get<std::string>());
        }
        Strings(document, texts);
    }
    int n = 0;
    for (const auto& id : ids)
        Write(out / "level_id", "id" + std::to_string(n++), id);
    n = 0;
    for (const auto& text : texts) {
        Write(out / "rich_text", "text" + std::to_string(n), text);
        Write(out / "format", "text" + std::to_string(n), text);
        ++n;
    }

    char folder[] = "/tmp/tessel-fuzz-seeds-XXXXXX";
    const char* data = mkdtemp(folder);
    if (!data) return 1;
    {
        // The inner block ends the headless game before its data folder is removed.
        platform::Headless headless({resources.string(), data});
        tessel::Config::instance->Load("JSON/Config.json");
        tessel::Profile& profile = *tessel::Profile::instance;
        profile.Reset();
        const std::string plain = profile.WriteDocument(false);
        // The leading byte is the one the profile target takes modulo 3 to pick its way in. It is
        // built by count because a "\0" literal would convert to an empty string.
        Write(out / "profile", "disk", std::string(1, char{0}) + profile.WriteDocument(true));
        Write(out / "profile", "plain", std::string(1, char{1}) + plain);
        // Holds plain text in spite of its name: for 2 the target enciphers the text itself.
        Write(out / "profile", "enciphered", std::string(1, char{2}) + plain);
    }
    fs::remove_all(data);
    std::cout << "Seeds written to " << out.string() << "\n";
    return 0;
}
