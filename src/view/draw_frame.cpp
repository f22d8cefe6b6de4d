// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which a hunt's frame is drawn.
#include "view/draw_frame.h"

#include <GL/gl.h>

#include "platform/render.h"
#include "view/draw_actor.h"
#include "view/draw_boss_bar.h"
#include "view/draw_dialog.h"
#include "view/draw_door.h"
#include "view/draw_hud.h"
#include "view/draw_powerup.h"
#include "world/entities.h"
#include "view/view_state.h"
#include "world/game_state.h"

namespace {

void DrawList(const GameState& gs, const NamedList& list) {
  forEach(list, [&gs](const void* data) { DrawActor(gs, *static_cast<const Actor*>(data)); });
}

}  // namespace

void DrawWorld(const GameState& gs, const FrameHooks& hooks) {
  if (gs.skyEnabled && hooks.sky) {
    Begin2D();
    hooks.sky();
    End2D();
  }
  SetLight(0, GL_POSITION, -8.0f, 3.0f, 15.0f);
  glTranslatef(0.0f, gs.camera.center / 100.0f, -2.0f);
  glTranslatef(static_cast<float>(-gs.camera.x), static_cast<float>(-gs.camera.y), 0.0f);
  glRotatef(5.0f, 1.0f, 0.0f, 0.0f);
  if (TheView().backgroundList != 0) glCallList(TheView().backgroundList);

  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, TheView().spriteTexture);
  DrawDoorGlow(gs);
  DrawPlayer(gs);
  forEach(gs.powerUps, [](const void* data) { DrawPowerUp(*static_cast<const PowerUp*>(data)); });
  DrawList(gs, gs.zombies);
  DrawList(gs, gs.bosses);
  DrawList(gs, gs.npcs);
  DrawList(gs, gs.projectiles);
  DrawList(gs, gs.effects);
  glDisable(GL_TEXTURE_2D);
}

void DrawScreen(const GameState& gs, const FrameHooks& hooks) {
  Begin2D();
  DrawDialogBox(gs);
  DrawHud(gs);
  DrawBossBar(gs);
  // Last, over everything: the pause menu dims what lies under it, and a notice is never hidden
  // behind the dialog box or the HUD.
  if (hooks.overlays) hooks.overlays(gs);
  End2D();
}

void DrawFrame(const GameState& gs, const FrameHooks& hooks) {
  BeginFrame();
  DrawWorld(gs, hooks);
  DrawScreen(gs, hooks);
  EndFrame();
}
