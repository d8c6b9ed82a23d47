// The five-dice board's animations and sounds: the dice's roll, the indicators of the options,
// the celebrations of a score and a new best, and the idle reminders.
#include "games/dice/board/CDiceBoardGame.h"

#include "games/dice/board/DiceBoardLayout.h"
#include "games/dice/board/DiceBoardSprites.h"
#include "games/framework/CBoardButton.h"

using namespace diceboard;

namespace {

// Strips of the animations, with their places and frame sizes.
enum Strip : int
{
    kDieRollStrip = 517, // or 518
    kSoundIndicatorStrip = 519,
    kMusicIndicatorStrip = 521,
    kRollDustStrip = 522,
    kNewBestStrip = 523,
    kCrashStrip = 524,
    kAllRightStrip = 526,
    kFiveOfAKindStrip = 527,
    kExtraFiveOfAKindStrip = 530,
    kReminderStrip = 531,
    kLastReminderStrip = 535,
};

// A die's roll animation tells its end with the die's number + 1.
constexpr int kFirstDieTag = 1;

constexpr const char* kFiveOfAKindSounds[] = {"WAV_WAYTOGO", "WAV_YOURON", "WAV_YOURWIN"};
constexpr const char* kReminderSounds[] = {"WAV_ROLLTHE", "WAV_FEELING", "WAV_READY", "WAV_SOMETHIN", "WAV_YAWN"};

} // namespace

// With no generator in the setup this gives 0, so each choice made by remainder takes its first
// variant: strip 517 for a die, the "all right" branch for the upper bonus, the first of the
// five-of-a-kind sounds.
uint32_t CDiceBoardGame::EffectRandom()
{
    return m_boardSetup.effectRandom ? m_boardSetup.effectRandom() : 0;
}

// The sound option is checked here and not in PlayClip, which plays its clip whatever the option
// says.
void CDiceBoardGame::Play(const char* sound)
{
    if (m_sound)
        PlayClip(sound);
}

void CDiceBoardGame::PlayClip(const char* sound)
{
    m_sounds->Play(sound, /*interrupt=*/true);
}

// The sprite is stopped before it starts again, so a caller may reuse one that is still running.
// The strip is kept beside it for RunningStrips. Indicators pass -1 repeats and run until
// StopIndicators; the other effects pass 0. The tag comes back in OnAnimationDone, where 0 matches
// no die.
void CDiceBoardGame::StartSprite(DiceBoardSprite& s, int strip, int x, int y, int width, int height, int repeats,
                                 int tag)
{
    s.sprite.Stop(false, true);
    SpriteStart start;
    start.stripId = strip;
    start.rect = {x, y, x + width, y + height};
    start.stationary = 1;
    start.repeats = repeats;
    start.masked = 1;
    start.rate = CSprite::kFastRate;
    start.tag = uint16_t(tag);
    s.strip = strip;
    s.sprite.Start(start);
}

std::vector<int> CDiceBoardGame::RunningStrips() const
{
    std::vector<int> strips;
    if (m_sprites)
        m_sprites->ForEach([&](DiceBoardSprite& s) {
            // A sprite keeps its last strip number after it ends, so only the active ones count.
            if (s.sprite.IsActive())
                strips.push_back(s.strip);
        });
    return strips;
}

// This may be called at any time: an indicator that already runs is left alone, so switching music
// on does not restart the sound pair. An indicator needs both the effects option and its own
// option.
void CDiceBoardGame::StartIndicators()
{
    if (!m_sprites || !m_effects)
        return;
    if (m_sound) {
        if (!m_sprites->soundIndicators[0].sprite.IsActive())
            StartSprite(m_sprites->soundIndicators[0], kSoundIndicatorStrip, 354, 216, 19, 27, -1, 0);
        if (!m_sprites->soundIndicators[1].sprite.IsActive())
            StartSprite(m_sprites->soundIndicators[1], kSoundIndicatorStrip + 1, 394, 230, 19, 27, -1, 0);
    }
    if (m_music && !m_sprites->musicIndicator.sprite.IsActive())
        StartSprite(m_sprites->musicIndicator, kMusicIndicatorStrip, 261, 289, 23, 31, -1, 0);
}

// The effects option is not checked here, because ToggleOption clears it before it calls this to
// take the indicators away.
void CDiceBoardGame::StopIndicators(bool sound, bool music)
{
    if (!m_sprites)
        return;
    if (sound)
        for (auto& s : m_sprites->soundIndicators)
            s.sprite.Stop(false, true);
    if (music)
        m_sprites->musicIndicator.sprite.Stop(false, true);
}

void CDiceBoardGame::ShowRoll(const DiceValues& dice, const std::array<bool, kDiceCount>& fresh)
{
    Play("WAV_ROLL");
    if (m_sprites) {
        // Every die's animation ends first, including those of dice that are not fresh now, so
        // none left from the previous roll stays over a picture set below.
        for (auto& s : m_sprites->dice)
            s.sprite.Stop(false, true);
        if (m_effects)
            StartSprite(m_sprites->rollDust, kRollDustStrip, 289, 176, 46, 45, 0, 0);
    }
    for (int die = 0; die < kDiceCount; ++die) {
        CBoardButton* picture = m_dice[size_t(die)];
        if (!picture)
            continue;
        // Without effects or sprites no animation would end and bring the face, so such a die
        // takes the other branch and shows its face at once.
        if (fresh[size_t(die)] && m_effects && m_sprites) {
            // The die shows blank under its animation and its face when the animation ends.
            picture->SetState(0);
            const win::POINT at = DieAnimationPlace(die);
            StartSprite(m_sprites->dice[size_t(die)], kDieRollStrip + int(EffectRandom() % 2), at.x, at.y, 35, 35, 0,
                        kFirstDieTag + die);
        } else {
            picture->SetState(DieState(dice[size_t(die)]));
        }
    }
    UpdateRollButton();
}

// The tag is turned back into a die: tag 3 is die 2, while tag 0 gives -1 and is ignored. The face
// is read from the table when the animation ends, not remembered from its start.
void CDiceBoardGame::OnAnimationDone(int tag, const uint8_t*, uint32_t)
{
    const int die = tag - kFirstDieTag;
    if (die >= 0 && die < kDiceCount && m_dice[size_t(die)])
        m_dice[size_t(die)]->SetState(DieState(Table().Dice()[size_t(die)]));
}

void CDiceBoardGame::ShowHold(int die, int32_t value)
{
    if (die < 0 || die >= kDiceCount)
        return;
    // A die clicked while it still rolls drops its animation, since its picture is set here
    // without waiting for the end. A value of -4 shows state 10 with the lock sound, 4 shows state
    // 4 with the unlock sound.
    if (m_sprites)
        m_sprites->dice[size_t(die)].sprite.Stop(false, true);
    if (m_dice[size_t(die)])
        m_dice[size_t(die)]->SetState(DieState(value));
    Play(value < 0 ? "WAV_LOCK" : "WAV_UNLOCK");
}

void CDiceBoardGame::RefuseRoll()
{
    Play("WAV_BUZZ");
}

// The events are tried in order and share one celebration sprite, so an event that finds it busy
// is skipped together with its sound. The crash pair has its own sprites and leaves the shared one
// free.
void CDiceBoardGame::CelebrateScore(const DiceScoreEvents& events)
{
    if (!m_sprites)
        return;
    DiceBoardSprite& one = m_sprites->celebration;
    // While either half of the crash pair still runs, the whole bonus celebration is skipped,
    // sound included.
    if (events.upperBonus && !m_sprites->crash[0].sprite.IsActive() && !m_sprites->crash[1].sprite.IsActive()) {
        if (EffectRandom() % 2 == 0) {
            Play("WAV_ALLRIGHT");
            if (m_effects && !one.sprite.IsActive())
                StartSprite(one, kAllRightStrip, 384, 21, 12, 13, 0, 0);
        } else {
            // The crash pair plays whether or not graphic effects are on.
            Play("WAV_CRASH");
            StartSprite(m_sprites->crash[0], kCrashStrip, 213, 122, 64, 52, 0, 0);
            StartSprite(m_sprites->crash[1], kCrashStrip + 1, 262, 164, 54, 56, 0, 0);
        }
    }
    if (events.fiveOfAKind && !one.sprite.IsActive()) {
        // One number picks both sound and strip, so they stay paired: variant 1 plays WAV_YOURON
        // with strip 528.
        const int variant = int(EffectRandom() % 3);
        Play(kFiveOfAKindSounds[variant]);
        if (m_effects)
            StartSprite(one, kFiveOfAKindStrip + variant, 384, 21, 12, 13, 0, 0);
    }
    if (events.extraFiveOfAKind && !one.sprite.IsActive()) {
        Play("WAV_HIPOWER");
        if (m_effects)
            StartSprite(one, kExtraFiveOfAKindStrip, 0, 0, 36, 66, 0, 0);
    }
}

// Unlike CelebrateScore, this does not ask whether the shared sprite is busy: StartSprite ends
// whatever celebration or reminder it was showing.
void CDiceBoardGame::CelebrateNewBest()
{
    Play("WAV_CHEERS");
    if (m_sprites && m_effects)
        StartSprite(m_sprites->celebration, kNewBestStrip, 331, 16, 24, 24, 0, 0);
}

// The stage, 0 to 4, indexes the sounds and is added to the first reminder strip: stage 2 plays
// WAV_READY with strip 533. The sound comes before the effects check, so reminders are heard with
// effects off.
void CDiceBoardGame::ShowReminder(int stage)
{
    if (stage < 0 || stage >= int(std::size(kReminderSounds)))
        return;
    Play(kReminderSounds[stage]);
    if (!m_sprites || !m_effects)
        return;
    // Stage 4 reaches strip 535, whose frames are larger and have their own place.
    if (kReminderStrip + stage == kLastReminderStrip)
        StartSprite(m_sprites->celebration, kLastReminderStrip, 361, 26, 34, 48, 0, 0);
    else
        StartSprite(m_sprites->celebration, kReminderStrip + stage, 384, 21, 12, 13, 0, 0);
}

void CDiceBoardGame::OnTick()
{
    // Reminders use the celebration sprite too, so a running reminder also makes the board busy.
    // Rolling dice and indicators do not count.
    const bool idle = !m_sprites || !m_sprites->celebration.sprite.IsActive();
    Table().OnTick(idle, EffectRandom());
}
