#pragma once
// The ending set-up's branch for ending 6: the figures' definitions, the
// first pictures and the music of the final ending (scene 11).
void SetUpFinalEnding();

// Cuts the figures' definitions from the pictures they show.
void DefineFinalEndingFigures();
