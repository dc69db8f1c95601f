/*
 * Plays effects, voices and music from three sound lists, on direct calls or bus events, and keeps
 * the latest channel of each kind so that volume changes reach it. A channel's volume is the
 * play's own volume times the kind's volume and correction; the main volume and its correction go
 * to the mixer. Pausing stores the music's position and stops all sound, and resuming queues a
 * PLAY_BGM event that continues from there. initialize must run first, as it makes the listeners
 * the rest relies on.
 */
#include "veskapplib/sound/SoundSystem.h"

#include "runtime/Runtime.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "veskapplib/app/AppInfo.h"
#include "veskapplib/events/EventStrings.h"
#include "veskapplib/events/SoundEvent.h"
#include "vesktoolbox/events/EventManager.h"

namespace vesk {

namespace {

// Music loops this many times, not endlessly: hours of play either way.
constexpr int kBgmRepeats = 100000;

struct State {
    SoundList se, bgm, voice;
    // One channel per kind: when effects overlap, a volume change reaches only the newest.
    std::shared_ptr<rt::SoundChannel> bgmChannel, seChannel, voiceChannel;
    int playingBGMID = -1;
    int bgmState = SoundSystem::BGM_STATE_NONE;
    double bgmPosition = 0;
    // The current track's start offset, kept for the loop that follows a resumed playback.
    double resumeStartTime = 0;
    double playingBGMVolume = 1, playingSEVolume = 1, playingVoiceVolume = 1;
    double mainVolume = 1, bgmVolume = 1, seVolume = 1, voiceVolume = 1;
    double masterCorrection = 1, bgmCorrection = 1, seCorrection = 1, voiceCorrection = 1;
    rt::Listener onBusEvent;
    rt::Listener onResumedEnd;
};

State& state() {
    static State s;
    return s;
}

const char* kBusEvents[] = {EventStrings::ACTIVATE, EventStrings::DEACTIVATE, SoundEvent::PLAY_SE,
                            SoundEvent::PLAY_BGM};

// Without a Runtime only the stored values change; the mixer gets them at the next call made once
// one exists.
void applyMaster() {
    if (rt::Runtime::exists())
        rt::Runtime::current().audio().mixer().setMasterVolume(state().mainVolume * state().masterCorrection);
}

// Also turns away -1, the ID that stands for no music. With five sounds, 0 to 4 pass.
bool inList(const SoundList& list, int num) { return num >= 0 && num < static_cast<int>(list.size()); }

// Cuts the stored channel off from onResumedTrackEnded, so it cannot start the loop again after a
// pause, a stop or a change of track.
void forgetEndListener() {
    State& s = state();
    if (s.bgmChannel) s.bgmChannel->removeEventListener(rt::SoundChannel::SOUND_COMPLETE, s.onResumedEnd);
}

// The rest of a resumed track has played: loop it again from its start offset.
void onResumedTrackEnded(rt::Event&) {
    State& s = state();
    // Taken from the ending channel, so a setBgmVolume made while the rest was playing carries
    // over into the loop.
    const double volume = s.bgmChannel ? s.bgmChannel->volume() : 0;
    forgetEndListener();
    // setData may have put in a shorter list since the track began.
    if (!inList(s.bgm, s.playingBGMID)) return;
    // Uses the start offset, not the paused position: a track started at 0 and paused at 42 plays
    // from 42 to its end, then loops from 0.
    s.bgmChannel = s.bgm[s.playingBGMID]->play(s.resumeStartTime, kBgmRepeats, volume);
}

// A player who puts the game away expects silence, and the music back on return: on Android and
// on a desktop (minimised, hidden) the game does it itself. On iOS the ambient mode leaves it to
// the system.
bool pausesInTheBackground() { return !AppInfo::isIOS(); }

void onBusEvent(rt::Event& e) {
    const std::string& type = e.type();
    if (type == SoundEvent::PLAY_SE) {
        const auto& se = e.as<SoundEvent>();
        SoundSystem::playSE(se.num, se.volume, se.startTime);
    } else if (type == SoundEvent::PLAY_BGM) {
        const auto& se = e.as<SoundEvent>();
        SoundSystem::playBGM(se.num, se.volume, se.startTime, se.resumeTime);
    } else if (type == EventStrings::DEACTIVATE) {
        if (pausesInTheBackground()) SoundSystem::pause();
    } else if (type == EventStrings::ACTIVATE) {
        if (pausesInTheBackground()) SoundSystem::resume();
    }
}

}  // namespace

void SoundSystem::initialize() {
    State& s = state();
    if (rt::Runtime::exists()) rt::Runtime::current().tweens().registerSoundProperties();
    s.playingBGMID = -1;
    // Goes through the setter so the mixer is updated too. The corrections and sound lists are not
    // reset here.
    setMainVolume(1);
    s.seVolume = s.voiceVolume = s.bgmVolume = 1;
    s.bgmState = BGM_STATE_NONE;
    s.playingBGMVolume = s.playingSEVolume = s.playingVoiceVolume = 1;
    s.onBusEvent = rt::Listener(onBusEvent);
    s.onResumedEnd = rt::Listener(onResumedTrackEnded);
    for (const char* name : kBusEvents) EventManager::instance().addEventListener(name, s.onBusEvent);
    // Ambient: the game's sound mixes with the player's own music and obeys the silent switch.
    // A refusal changes nothing.
    if (rt::Runtime::exists()) rt::Runtime::current().audio().setAmbientMode();
}

void SoundSystem::shutdown() {
    State& s = state();
    // Listeners come off while State still holds them; clearing State first would lose the handles
    // needed to remove them.
    for (const char* name : kBusEvents) EventManager::instance().removeEventListener(name, s.onBusEvent);
    forgetEndListener();
    s = State{};
}

// A null pointer leaves that list as it is, so the lists can be supplied in separate calls.
void SoundSystem::setData(const SoundList* se, const SoundList* bgm, const SoundList* voice) {
    State& s = state();
    if (se) s.se = *se;
    if (bgm) s.bgm = *bgm;
    if (voice) s.voice = *voice;
}

// Only the master correction is heard at once; the other three take effect at the next play or
// volume change of their kind.
void SoundSystem::setCorrection(double master, double bgm, double se, double voice) {
    State& s = state();
    s.masterCorrection = master;
    s.bgmCorrection = bgm;
    s.seCorrection = se;
    s.voiceCorrection = voice;
    applyMaster();
}

double SoundSystem::mainVolume() { return state().mainVolume; }

void SoundSystem::setMainVolume(double v) {
    state().mainVolume = v;
    applyMaster();
}

double SoundSystem::seVolume() { return state().seVolume; }

void SoundSystem::setSeVolume(double v) {
    State& s = state();
    s.seVolume = v;
    // Rebuilt from its factors, so repeated changes do not compound: v 0.5 with a play volume of
    // 0.8 and a correction of 1 gives 0.4.
    if (s.seChannel) s.seChannel->setVolume(v * s.playingSEVolume * s.seCorrection);
}

double SoundSystem::voiceVolume() { return state().voiceVolume; }

void SoundSystem::setVoiceVolume(double v) {
    State& s = state();
    s.voiceVolume = v;
    if (s.voiceChannel) s.voiceChannel->setVolume(v * s.playingVoiceVolume * s.voiceCorrection);
}

double SoundSystem::bgmVolume() { return state().bgmVolume; }

// Also while the music is paused: the paused channel remains.
void SoundSystem::setBgmVolume(double v) {
    State& s = state();
    s.bgmVolume = v;
    if (s.bgmChannel) s.bgmChannel->setVolume(v * s.playingBGMVolume * s.bgmCorrection);
}

void SoundSystem::playSE(int num, double volume, double startTime, int loops) {
    State& s = state();
    // An unknown number is ignored, and the previous channel and its volume stay in place.
    if (!inList(s.se, num)) return;
    s.playingSEVolume = volume;
    s.seChannel = s.se[num]->play(startTime, loops, volume * s.seVolume * s.seCorrection);
}

void SoundSystem::playVoice(int num, double volume, double startTime, int loops) {
    State& s = state();
    if (!inList(s.voice, num)) return;
    s.playingVoiceVolume = volume;
    s.voiceChannel = s.voice[num]->play(startTime, loops, volume * s.voiceVolume * s.voiceCorrection);
}

void SoundSystem::playBGM(int num, double volume, double startTime, double resumeTime) {
    State& s = state();
    if (!inList(s.bgm, num)) return;
    // A track that is already playing goes on undisturbed, even if the call brings another volume
    // or offset. After a pause the state is BGM_STATE_PAUSE, so the same track gets past this
    // block, which is how resume can start it again.
    if (s.bgmState == BGM_STATE_PLAYING) {
        if (num == s.playingBGMID) return;
        if (s.bgmChannel) s.bgmChannel->stop();
        s.bgmState = BGM_STATE_NONE;
    }
    s.playingBGMID = num;
    s.bgmState = BGM_STATE_PLAYING;
    s.playingBGMVolume = volume;
    s.resumeStartTime = startTime;
    const double channelVolume = volume * s.bgmVolume * s.bgmCorrection;
    // Must come before bgmChannel is overwritten, because forgetEndListener only reaches the
    // channel stored there.
    forgetEndListener();
    if (resumeTime > 0) {
        // Played without repeats, so that its end is reported and onResumedTrackEnded can start
        // the loop from startTime. A resumeTime of 0 takes the ordinary looping branch instead.
        s.bgmChannel = s.bgm[num]->play(resumeTime, 0, channelVolume);
        s.bgmChannel->addEventListener(rt::SoundChannel::SOUND_COMPLETE, s.onResumedEnd);
    } else {
        s.bgmChannel = s.bgm[num]->play(startTime, kBgmRepeats, channelVolume);
    }
}

std::shared_ptr<rt::SoundChannel> SoundSystem::getBGM() { return state().bgmChannel; }
std::shared_ptr<rt::SoundChannel> SoundSystem::getSEChannel() { return state().seChannel; }
std::shared_ptr<rt::SoundChannel> SoundSystem::getVoiceChannel() { return state().voiceChannel; }

void SoundSystem::stop() {
    State& s = state();
    if (s.bgmChannel) {
        forgetEndListener();
        s.bgmChannel = nullptr;
        // With the ID and state cleared, a later resume does nothing.
        s.playingBGMID = -1;
        s.bgmState = BGM_STATE_NONE;
    }
    // Outside the music check, so effects and voices stop even when no music was started.
    if (rt::Runtime::exists()) rt::Runtime::current().audio().mixer().stopAll();
}

void SoundSystem::pause() {
    State& s = state();
    if (s.bgmChannel) {
        forgetEndListener();
        // Unlike stop, this keeps the channel and the ID, since resume needs both.
        s.bgmState = BGM_STATE_PAUSE;
        // Read before stopAll, while the channel has not yet been stopped.
        s.bgmPosition = s.bgmChannel->position();
    }
    if (rt::Runtime::exists()) rt::Runtime::current().audio().mixer().stopAll();
}

void SoundSystem::resume() {
    State& s = state();
    // Returning to the game without an earlier pause, or after stop, starts nothing.
    if (s.bgmState != BGM_STATE_PAUSE || !s.bgmChannel || s.playingBGMID == -1) return;
    // The state stays BGM_STATE_PAUSE until the queued event is handled, so playBGM does not
    // mistake the track for one already playing.
    EventManager::instance().queueEvent(std::make_shared<SoundEvent>(SoundEvent::PLAY_BGM, s.playingBGMID,
                                                                     s.playingBGMVolume, s.resumeStartTime,
                                                                     s.bgmPosition));
}

// -1 before any music has started and after stop; a paused track keeps its ID.
int SoundSystem::playingBGMID() { return state().playingBGMID; }
int SoundSystem::BGMState() { return state().bgmState; }
double SoundSystem::bgmPosition() { return state().bgmPosition; }

}  // namespace vesk
