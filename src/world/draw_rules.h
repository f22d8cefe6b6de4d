// The game rules that run inside the world's draw walk, kept apart from the drawing.
//
// Interface:
//   PowerUpStep(gs, p)   one frame of a power-up: pickup when the player stands within 0.04 of
//                        it (health only below full health, the needle only while infected,
//                        shells and grenades always, adding the per-pickup amounts), then, once
//                        taken, floating up 0.4 units and fading 1.0 per second. Returns the
//                        bits POWERUP_PICKED (taken in this frame: the caller plays the pickup
//                        sound) and POWERUP_GONE (faded out: the caller removes it).
//   UpdateNpc(gs, a)     a character's frame: the "SI_TRV" one (kind 11) rises one unit per
//                        second once the dialog is finished, until y reaches 10, and its rising
//                        starts the boss fight.
// The world drawing calls both in its walk (DrawFrame); a headless frame calls them in the same
// order so that a run without a window picks up and fades exactly as a drawn one does.
#pragma once

struct GameState;
struct Actor;
struct PowerUp;

constexpr int POWERUP_PICKED = 1;
constexpr int POWERUP_GONE = 2;

int PowerUpStep(GameState& gs, PowerUp& p);
void UpdateNpc(GameState& gs, Actor& a);
