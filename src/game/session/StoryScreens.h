#pragma once
// The story screens that the overlay stack's sequences play: every class of the cutscene table
// by its name, and the chapter map with the leg, flag and music of its place in a sequence.
// The program enters them once at start; tests that play a sequence enter them too.
void enterStoryScreens();
