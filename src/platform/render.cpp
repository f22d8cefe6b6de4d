// SPDX-License-Identifier: GPL-3.0-or-later
// Frame bracket, 2D pixel view and light setter on OpenGL 1.1 and GLFW 3.
#include "platform/render.h"

#include "engine/display.h"
#include "engine/input.h"
#include "platform/screenshot.h"
#include "platform/window.h"

#include <GL/gl.h>
#include <GL/glu.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

void BeginFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glPushMatrix();
}

void EndFrame() {
  glPopMatrix();
  glFlush();
  TakeAskedScreenshot();  // the finished frame, before the swap leaves its buffer undefined
  // GLFW 2 polled events inside its swap; GLFW 3 needs the poll said out loud.
  if (GLFWwindow* window = GameWindow()) glfwSwapBuffers(window);
  glfwPollEvents();
  ReadPad();  // once per drawn frame, after the events that may have plugged or pulled one
}

void Begin2D() {
  const int w = DisplaySettings.width, h = DisplaySettings.height;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glLoadIdentity();
  glViewport(DisplaySettings.viewX, DisplaySettings.viewY, w, h);
  // The pixel mapping lives on the model-view stack while the projection stays identity:
  // w - 1 units across w pixels, y running down from the top row.
  gluOrtho2D(0.0, w - 1.0, h - 1.0, 0.0);
}

void End2D() {
  glViewport(DisplaySettings.viewX, DisplaySettings.viewY, DisplaySettings.width,
             DisplaySettings.height);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glLoadIdentity();
}

void SetLight(int light, unsigned int param, float x, float y, float z) {
  const GLfloat v[4] = {x, y, z, 0.0f};
  glLightfv(GL_LIGHT0 + light, param, v);
}
