#pragma once
// The picture cache: every texture the canvas keeps, and the pictures among them, decoded at
// the size they are drawn at and in the one colour they are tinted with.
//
// What is where:
//   picture_spec               a picture as it is kept: name, size, tint, whether it fades
//   store()                    the texture store (one byte budget for pictures and texts)
//   size_of(), screen_size()   the output pixels a sprite and the screen cover
//   sprite_spec(), background_spec()   the picture a draw needs
//   picture(), background()    the kept picture, decoded here if nothing decoded it ahead
//   on_black()                 a translucent background as it looks over the clear
//   decode_ahead(), decode_together(), adopt_decoded()   the loader's thread
//   set_fade()                 a fading picture's texture rewritten at the alpha drawn
//   (private) keep(), opaque_texture()   the texture made: tinted, in the output's format,
//                              readable where the canvas copies it itself
//
// On the software renderer an opaque picture is kept in the window's own format (its copies
// are copies of rows), and a picture faded by an alpha is kept in memory too and its texture
// rewritten at that alpha (SDL's quickest blend rather than its slowest). Tested by
// tests/sdl/picture_cache_test.cpp.
#include <SDL.h>

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "interfaces/canvas.hpp"
#include "platform/sdl/animated_sizes.hpp"
#include "platform/sdl/picture_loader.hpp"
#include "platform/sdl/texture_store.hpp"
#include "runtime/manifest.hpp"

namespace pikuro::sdl {

// A picture as the canvas keeps it: decoded at w x h output pixels (0 x 0: its file's size),
// multiplied by `tint` (shading to `shaded_to` down its rows, if any), and, when it `fades`, kept
// in memory too, its texture holding it at the alpha it is drawn at.
struct picture_spec {
    std::string name;
    int w = 0, h = 0;
    colour tint = white;
    std::optional<colour> shaded_to;
    bool fades = false;
    std::string key() const;
};

class picture_cache {
public:
    // `software`: the renderer draws into memory (SDL's software renderer); `output_format`:
    // the pixel format of the window it draws into.
    picture_cache(SDL_Renderer* renderer, const manifest& assets, double density,
                  std::size_t budget_bytes, bool software, Uint32 output_format);

    texture_store& store() { return store_; }
    const texture_store& store() const { return store_; }
    // Pictures do not depend on the density; what is made for the output does.
    static bool is_picture_key(const std::string& key);
    void set_density(double density) { density_ = density; }

    // Output pixels a sprite covers (the whole strip of its frames), and the screen.
    pixel_size size_of(const sprite_cmd& s) const;
    pixel_size screen_size() const;
    // The picture a sprite draw needs: at its size unless it is turned or its size is
    // `animating`, tinted with its one colour, faded on the software renderer.
    picture_spec sprite_spec(const sprite_cmd& s, bool animating) const;
    // A background: at the output's size, as it always covers the whole screen.
    picture_spec background_spec(const std::string& name) const;

    // The picture as kept (its texture null when it cannot be had: logged once).
    const texture_store::entry* picture(const picture_spec& spec);
    const texture_store::entry* background(const std::string& name);
    // A translucent picture as drawn over the black of a cleared output of `format` at its
    // own size, kept opaque in that format (copies of rows): a background with nothing
    // beneath it looks the same every frame. Made here when `make`, else only if kept; null
    // where the picture cannot be read.
    const texture_store::entry* on_black(const picture_spec& spec, Uint32 format, bool make);
    // Rewrites a fading picture's texture at `alpha`, unless it holds it at that already.
    void set_fade(const texture_store::entry& e, double alpha);

    // Starts decoding a picture on the loader's thread (one the frame hides, or one of
    // several it shows that are not decoded yet).
    void decode_ahead(const picture_spec& spec);
    // The pictures a frame shows: those not decoded yet, when there are several, are asked of
    // the loader all at once, so that its thread decodes some while this one decodes the
    // others (each takes what is still queued as it comes to draw it).
    void decode_together(std::vector<picture_spec> shown);
    // The pictures decoded ahead so far, into the store.
    void adopt_decoded();

    // How many pictures were decoded on the drawing thread (rather than on the loader's).
    int decoded_while_drawing() const { return decoded_here_; }
    // Pictures asked of the loader and not decoded yet.
    std::size_t pending() { return loader_.pending(); }
    // Logs a missing asset, once per name.
    void missing(const std::string& what);

private:
    // The bytes of a picture's file to decode, or nothing: a file that is damaged or that
    // could not be decoded is not given to a decoder again (said once, by could_not_decode).
    std::optional<std::string> bytes_to_decode(const sprite_info& info);
    void could_not_decode(const std::string& file, const std::string& why);
    // True when the log has already said why the picture `name` cannot be had.
    bool said_why(const std::string& name) const;
    // The decoded picture: from the loader if it was asked for, else decoded here.
    std::optional<decoded_picture> decode(const picture_spec& spec);
    // An opaque picture's texture in the output's format, where that makes copies of it
    // plain copies of rows (null elsewhere).
    SDL_Texture* opaque_texture(const SDL_Surface* s);
    // Tints a decoded picture as `spec` says, makes its texture and keeps it in the store.
    const texture_store::entry* keep(const picture_spec& spec, decoded_picture& d);

    SDL_Renderer* renderer_;
    const manifest& assets_;
    double density_;
    bool software_;
    Uint32 output_format_;
    texture_store store_;
    picture_loader loader_;
    std::unordered_map<std::string, picture_spec> asked_;  // of the loader, by key
    std::set<std::string> reported_;
    std::set<std::string> undecodable_;  // files that are damaged or that decoders gave up on
    int decoded_here_ = 0;
};

}  // namespace pikuro::sdl
