/*
 * Hands the command line and the demo scene's builder to App::Run, whose result becomes the exit
 * status.
 */
#include "app/App.h"
#include "content/DemoScene.h"

int main(int argc, char** argv) { return App::Run(argc, argv, DemoScene::Build); }
