/*
 * Registers the three audio manager types through ManagerBase, each under a string equal to its
 * class name.
 */
#include "audio/AudioComponents.h"

#include "audio/MusicManager.h"
#include "audio/OSFManager.h"
#include "audio/SoundEffectManager.h"

namespace tessel {

void RegisterAudioComponents() {
    ManagerBase::Register<MusicManager>("MusicManager");
    ManagerBase::Register<SoundEffectManager>("SoundEffectManager");
    ManagerBase::Register<OSFManager>("OSFManager");
}

}  // namespace tessel
