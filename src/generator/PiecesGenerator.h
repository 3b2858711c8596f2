#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "generator/LevelGeneratorParams.h"
#include "generator/LevelGeneratorStats.h"
#include "level/BoardProperties.h"
#include "level/Mode.h"
#include "level/PieceProperties.h"

namespace tessel {

// Turns a generated board into the level's pieces: cuts each piece out of the board, may add a
// decoy, picks each piece's pivot tile, turns some pieces in rotation levels, lays all of them
// out on the 17 x 7 palette without touching, and shuffles their colours.
//
// Offsets stay in the even form (differences as seen from an even column) until a piece is
// laid on an odd palette column, where ShiftParity converts them to the odd form.
class PiecesGenerator {
public:
    static constexpr int32_t PALETTE_WIDTH = 17;
    static constexpr int32_t PALETTE_HEIGHT = 7;
    static constexpr int PALETTE_LAYOUT_ITERATIONS = 100;
    // How far the second pass looks around a piece's first guess.
    static constexpr int32_t SPIRAL_RADIUS = 17;
    // Shapes tried for a decoy before the attempt gives up.
    static constexpr int FAKE_PIECE_MAX_ITERATIONS = 100;
    // A palette row takes pieces while its used columns plus the next width stay below this,
    // so a piece this wide can never be laid out.
    static constexpr int32_t PALETTE_ROW_LIMIT = 16;

    // The working record of one piece.
    struct Piece {
        int32_t color = 0;  // the piece index until the colours are shuffled
        engine::Vector2Int location{};
        int32_t rotation = 0;
        bool fake = false;
        std::vector<engine::Vector2Int> tileOffsets;          // as shown (turned)
        std::vector<engine::Vector2Int> originalTileOffsets;  // the solution orientation
        std::vector<engine::Vector2Int> boardPositions;       // element 0 is the pivot
        engine::Vector2Int topLeft{};
        engine::Vector2Int bottomRight{};
        engine::Vector2Int pivot{};
        int32_t parity = 0;
        int32_t width = 0;
        int32_t height = 0;

        Piece Clone() const { return *this; }
    };

    // One palette cell per flag, column by column.
    struct Palette {
        std::array<char, PALETTE_WIDTH * PALETTE_HEIGHT> used{};
        static bool Contains(engine::Vector2Int cell) {
            return cell.x >= 0 && cell.x < PALETTE_WIDTH && cell.y >= 0 && cell.y < PALETTE_HEIGHT;
        }
        bool IsFree(engine::Vector2Int cell) const { return !used[Index(cell)]; }
        void Use(engine::Vector2Int cell) { used[Index(cell)] = 1; }
        void Clear() { used.fill(0); }
        static size_t Index(engine::Vector2Int cell) {
            return static_cast<size_t>(cell.x * PALETTE_HEIGHT + cell.y);
        }
    };

    // How the palette layout tests that a piece can turn in place. The designed test turns the
    // stored (even-form) offsets about the piece's cell, which on an odd column are not the
    // piece's real cells, so on its own it now and then lets a piece turn off the palette.
    // KEEP_ON_PALETTE adds, on odd columns only, the same test on the real cells; identifiers
    // then make what the designed test makes except where that test was wrong.
    enum class TurnCheck { DESIGNED = 0, KEEP_ON_PALETTE = 1 };
    void SetTurnCheck(TurnCheck check) { m_turnCheck = check; }
    TurnCheck GetTurnCheck() const { return m_turnCheck; }

    // The pieces in index order, the decoy last; nothing when there is no board or the palette
    // could not be laid out. Fills the piece figures of `stats`.
    std::optional<std::vector<PieceProperties>> Generate(const BoardProperties* board,
                                                         const LevelGeneratorParams& params,
                                                         LevelGeneratorStats& stats) const;

    // --- the steps ---

    static std::vector<Piece> GetBoardPieces(const BoardProperties& board);
    static int32_t CountBoardPieces(const BoardProperties& board);
    static std::vector<engine::Vector2Int> GetPieceBoardPositions(const BoardProperties& board,
                                                                  int32_t index);
    // False when no decoy shape fitted the board within the try limit.
    static bool AddFakePiece(const BoardProperties& board, std::vector<Piece>& pieces,
                             const LevelGeneratorParams& params);
    static bool CanPlacePieceOnBoard(const BoardProperties& board,
                                     const std::vector<engine::Vector2Int>& positions);
    static void MeasurePieces(std::vector<Piece>& pieces);
    static void CalculateTileOffsets(std::vector<Piece>& pieces);
    // Rotation levels only.
    static void ApplyRotations(std::vector<Piece>& pieces, const LevelGeneratorParams& params,
                               LevelGeneratorStats& stats);
    static void RotatePiece(Piece& piece);
    static bool PlaceOnPalette(std::vector<Piece>& pieces, Mode mode = Mode::BASIC,
                               TurnCheck check = TurnCheck::KEEP_ON_PALETTE);
    static void PaletteLayoutFirstPass(std::vector<Piece>& pieces);
    static bool PaletteLayoutSecondPass(std::vector<Piece>& pieces, Mode mode = Mode::BASIC,
                                        TurnCheck check = TurnCheck::KEEP_ON_PALETTE);
    static void ShiftParity(Piece& piece);
    // In the rotation mode the piece must also be able to turn in place within the palette.
    static bool CanPlacePiece(const Piece& piece, engine::Vector2Int pos, const Palette& palette,
                              Mode mode = Mode::BASIC,
                              TurnCheck check = TurnCheck::KEEP_ON_PALETTE);
    static void PlacePiece(Piece& piece, engine::Vector2Int pos, Palette& palette);
    static void ShuffleColors(std::vector<Piece>& pieces);

private:
    TurnCheck m_turnCheck = TurnCheck::KEEP_ON_PALETTE;
};

}  // namespace tessel
