/*
 * Enters the component classes of puzzle play, from the single tile up to the whole screen, in the
 * template registry under fixed names.
 */
#include "play/PlayComponents.h"

#include "engine/Templates.h"
#include "play/Board.h"
#include "play/HintButtonHighlight.h"
#include "play/Hints.h"
#include "play/Level.h"
#include "play/Palette.h"
#include "play/PaletteSlot.h"
#include "play/Piece.h"
#include "play/PlayLevelScreen.h"
#include "play/Tile.h"
#include "play/TutorialBasicGameplay.h"
#include "play/TutorialFakePieces.h"
#include "play/TutorialRotations.h"

namespace tessel {

void RegisterPlayComponents() {
    using engine::Templates;
    // Each string is spelled like its class but does not depend on it: renaming a class in C++
    // leaves the registered name as it was, until the string is changed too.
    Templates::Register<Tile>("Tile");
    Templates::Register<Piece>("Piece");
    Templates::Register<PaletteSlot>("PaletteSlot");
    Templates::Register<Board>("Board");
    Templates::Register<Palette>("Palette");
    Templates::Register<Hints>("Hints");
    Templates::Register<Level>("Level");
    Templates::Register<TutorialBasicGameplay>("TutorialBasicGameplay");
    Templates::Register<TutorialFakePieces>("TutorialFakePieces");
    Templates::Register<TutorialRotations>("TutorialRotations");
    Templates::Register<HintButtonHighlight>("HintButtonHighlight");
    Templates::Register<PlayLevelScreen>("PlayLevelScreen");
}

}  // namespace tessel
