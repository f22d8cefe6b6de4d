// The blood burst the zombies and the boss leave behind, made by the effects code.
//
// Interface: AddBloodBurst(gs, x, y), five gibs in `projectiles` and five blood mists in
// `effects` at (x, y); defined with the weapons' effects.
#pragma once

struct GameState;

void AddBloodBurst(GameState& gs, float x, float y);
