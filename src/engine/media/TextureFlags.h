#pragma once
// Flags of the texture's file constructor. The data generator reads them with the texture
// table, so they stand apart from the texture class.
inline constexpr int TEXTURE_ALPHA = 1;      // blend even when the image has no alpha channel
inline constexpr int TEXTURE_HALVE = 2;      // halve an image too large for the device
inline constexpr int TEXTURE_LARGE = 4;      // under the 256 x 256 simulation keep 256..512
inline constexpr int TEXTURE_NODITHER = 16;  // never dither for a 16-bit display
inline constexpr int TEXTURE_OPAQUE_CORE = 32;  // each frame finds its opaque core (Quad::opaqueCore)
// Soft particles: each frame's outline leaves out the faint rim too (FAINT_RIM_ALPHA), which
// blending shows at a few levels of a colour at most.
inline constexpr int TEXTURE_FAINT_RIM = 64;
