/*
 * Times three jobs: parsing a level-sized JSON text and reading it through, reading fields from a
 * document parsed beforehand, and formatting one string. The level text is built with the same
 * formatter the last benchmark measures, but before the timed loops, so its cost stays out of the
 * JSON figures.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "data/JSONNode.h"
#include "data/JSONUtils.h"
#include "util/Format.h"

namespace {

// A level-sized document: 12 pieces of 6 tiles, each place written as "x,y" text.
std::string LevelText() {
    std::string text = R"({"id": "0123456789abcdef012345", "pieces": [)";
    for (int p = 0; p < 12; ++p) {
        if (p) text += ",";
        // Doubled braces come out as single ones. The column and row wrap at nine, so piece 10 is
        // written as colour 10 at "1,1".
        text += tessel::Format(R"({{"colour": {0}, "location": "{1},{2}", "tiles": [)", p, p % 9,
                               p / 9);
        // The comma goes before each tile but the first, giving "0,0","1,-1" and so on up to
        // "5,-5".
        for (int t = 0; t < 6; ++t)
            text += tessel::Format(R"({0}"{1},{2}")", t ? "," : "", t, -t);
        text += "]}";
    }
    return text + "]}";
}

void BM_ParseAndReadLevel(benchmark::State& state) {
    const std::string text = LevelText();
    for (auto _ : state) {
        const tessel::JSONNode doc = tessel::JSONNode::Parse(text);
        int sum = 0;
        for (const auto& piece : doc["pieces"]) {
            sum += piece.value["colour"].AsInt();
            sum += tessel::JSONUtils::DecodeVector2Int(piece.value["location"], {}).x;
            for (const auto& tile : piece.value["tiles"]) {
                sum += tessel::JSONUtils::DecodeVector2Int(tile.value, {}).y;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ParseAndReadLevel);

void BM_NodeReads(benchmark::State& state) {
    const tessel::JSONNode doc = tessel::JSONNode::Parse(LevelText());
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < 12; ++i)
            sum += doc["pieces"][i]["colour"].AsInt();
        benchmark::DoNotOptimize(sum);
    }
    // Twelve colours are read per iteration, so the reported rate is per read and not per pass.
    state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_NodeReads);

void BM_Format(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        std::string s =
            tessel::Format("Level {0:D2} - {1:n0} stars - {2:x8}", ++i, 1234567, 0xabcdu);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_Format);

}  // namespace
