/*
 * Works out which rectangles of the screen must be drawn again to turn one frame into the next.
 * Draws are gathered into items, a group counting as one, and each item gets a byte key to compare
 * it by and a rectangle that holds it. places_to_draw() pairs the items of two frames by key,
 * collects the rectangles of those that are new, gone or out of order, and merges them until none
 * overlap. Keys, extents and `whole` flags are all indexed by item, in drawing order.
 */
#include "platform/sdl/frame_difference.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

namespace pikuro::sdl {
namespace {

void append(std::string& k, const void* p, std::size_t n) {
    k.append(static_cast<const char*>(p), n);
}
void append(std::string& k, double v) { append(k, &v, sizeof v); }
// The length goes first so that neighbouring strings cannot run together: "ab" then "c" and "a"
// then "bc" would otherwise give the same bytes.
void append(std::string& k, const std::string& s) {
    append(k, static_cast<double>(s.size()));
    k += s;
}
void append(std::string& k, const colour& c) { append(k, &c, sizeof c); }

// Starts inside out, so the first point added sets all four sides, and x1 < x0 means that none was
// added. The other sides start from x0, which must stay declared first.
struct box {
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    void add(double x, double y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
};

// A quad rotated about (cx, cy), as the canvas's quad() draws it.
void add_quad(box& b, double left, double top, double w, double h, double cx, double cy,
              double angle) {
    // The angle is negated because y grows downward: a positive angle turns counter-clockwise on
    // the screen. At 90 degrees a point 10 to the right of the centre lands 10 above it.
    const double a = -angle * std::numbers::pi / 180.0, ca = std::cos(a), sa = std::sin(a);
    for (double px : {left, left + w})
        for (double py : {top, top + h}) {
            const double dx = px - cx, dy = py - cy;
            b.add(cx + dx * ca - dy * sa, cy + dx * sa + dy * ca);
        }
}

SDL_Rect outward(const box& b) {
    // Whole virtual pixels outward, and two more for edges the rasteriser rounds outward.
    const int x0 = static_cast<int>(std::floor(b.x0)) - 2,
              y0 = static_cast<int>(std::floor(b.y0)) - 2;
    const int x1 = static_cast<int>(std::ceil(b.x1)) + 2,
              y1 = static_cast<int>(std::ceil(b.y1)) + 2;
    // Cut to the screen: sides at 10.3 and 20.2 become 8 and 23, a width of 15. A box well off the
    // screen gets a width or height of zero or less, which places_to_draw() drops.
    SDL_Rect r{std::max(0, x0), std::max(0, y0), 0, 0};
    r.w = std::min(static_cast<int>(virtual_width), x1) - r.x;
    r.h = std::min(static_cast<int>(virtual_height), y1) - r.y;
    return r;
}

}  // namespace

std::vector<draw_item> items_of(const std::vector<draw_cmd>& cmds,
                                const std::vector<draw_group>& groups) {
    std::vector<draw_item> out;
    std::size_t g = 0;
    for (std::size_t i = 0; i < cmds.size();) {
        // Only the next group is looked at, so `groups` must be in order of `first` and not
        // overlap. Five draws with a group of three at 1 give the items {0, 1}, {1, 3} and {4, 1}.
        if (g < groups.size() && groups[g].first == i) {
            out.push_back({i, groups[g].count});
            i += groups[g++].count;
        } else {
            out.push_back({i, 1});
            ++i;
        }
    }
    return out;
}

namespace {

// key_of(cmd), appended to `k`: an item's draws make one key without a string of each.
void append_key(std::string& k, const draw_cmd& cmd) {
    k += static_cast<char>(cmd.index());
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, background_cmd>) {
                append(k, c.name);
            } else if constexpr (std::is_same_v<T, sprite_cmd>) {
                append(k, c.name), append(k, c.frame), append(k, c.x), append(k, c.y),
                    append(k, c.xscale);
                append(k, c.yscale), append(k, c.rotation), append(k, c.alpha);
                for (const auto& col : c.colours) append(k, col);
            } else if constexpr (std::is_same_v<T, text_cmd>) {
                append(k, c.font), append(k, c.text), append(k, c.x), append(k, c.y),
                    append(k, c.xscale);
                append(k, c.yscale), append(k, c.angle), append(k, c.alpha);
                // Both alignments go into one number, distinct for each pair while v is 0 to 2: h
                // 1 and v 2 give 5.
                append(k, static_cast<double>(static_cast<int>(c.h) * 3 + static_cast<int>(c.v)));
                for (const auto& col : c.colours) append(k, col);
            } else if constexpr (std::is_same_v<T, rect_cmd>) {
                append(k, c.x1), append(k, c.y1), append(k, c.x2), append(k, c.y2), append(k, c.c),
                    append(k, c.alpha);
            } else if constexpr (std::is_same_v<T, round_rect_cmd>) {
                append(k, c.x1), append(k, c.y1), append(k, c.x2), append(k, c.y2), append(k, c.rx),
                    append(k, c.ry);
                append(k, c.c), append(k, c.alpha);
            } else if constexpr (std::is_same_v<T, line_cmd>) {
                append(k, c.x1), append(k, c.y1), append(k, c.x2), append(k, c.y2),
                    append(k, c.width);
                append(k, c.c), append(k, c.alpha);
            }
        },
        cmd);
}

}  // namespace

std::string key_of(const draw_cmd& cmd) {
    std::string k;
    append_key(k, cmd);
    return k;
}

std::vector<std::string> item_keys(const std::vector<draw_cmd>& cmds,
                                   const std::vector<draw_item>& items,
                                   const std::function<bool(const std::string&)>& animating) {
    std::vector<std::string> keys;
    keys.reserve(items.size());
    for (const auto& it : items) {
        std::string k;
        for (std::size_t i = it.first; i < it.first + it.count; ++i) {
            append_key(k, cmds[i]);
            // The answer of `animating` is part of the key, so a sprite for which it changes
            // counts as changed though its command is the same.
            if (const auto* s = std::get_if<sprite_cmd>(&cmds[i]))
                k += animating(s->name) ? 'a' : 's';
        }
        keys.push_back(std::move(k));
    }
    return keys;
}

SDL_Rect extent_of(const std::vector<draw_cmd>& cmds, const draw_item& it, const manifest& assets,
                   const std::function<std::vector<line_place>(const text_cmd&)>& lines) {
    box b;
    for (std::size_t i = it.first; i < it.first + it.count; ++i) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, background_cmd>) {
                    b.add(0, 0), b.add(virtual_width, virtual_height);
                } else if constexpr (std::is_same_v<T, sprite_cmd>) {
                    if (const auto* info = assets.sprite(c.name)) {
                        const double w = std::abs(info->width * c.xscale),
                                     h = std::abs(info->height * c.yscale);
                        add_quad(b, c.x - w / 2, c.y - h / 2, w, h, c.x, c.y, c.rotation);
                    }
                } else if constexpr (std::is_same_v<T, text_cmd>) {
                    for (const auto& l : lines(c))
                        add_quad(b, l.left, l.top, l.w, l.h, c.x, c.y, c.angle);
                } else if constexpr (std::is_same_v<T, line_cmd>) {
                    // The ends may come in either order, and the full width is added on each side:
                    // width 4 from (10, 10) to (50, 10) gives 6 to 54 across and 6 to 14 down.
                    b.add(std::min(c.x1, c.x2) - c.width, std::min(c.y1, c.y2) - c.width);
                    b.add(std::max(c.x1, c.x2) + c.width, std::max(c.y1, c.y2) + c.width);
                } else {
                    b.add(c.x1, c.y1), b.add(c.x2, c.y2);
                }
            },
            cmds[i]);
    }
    // Nothing was added, as for a group without draws. The box still holds its starting limits,
    // which are too large for the casts to int in outward().
    if (b.x1 < b.x0) return SDL_Rect{0, 0, 0, 0};
    return outward(b);
}

bool cut_apart(const draw_cmd& cmd, const std::function<bool(const sprite_cmd&)>& scaled) {
    // Copies pixel for pixel, fills and triangles (turned, or tinted corner by corner) draw
    // the same pixels within a cut as whole; a stretched or mirrored copy samples its
    // picture from the cut's edge, and a line is drawn from where the cut clips it.
    if (const auto* s = std::get_if<sprite_cmd>(&cmd)) {
        if (std::fmod(s->rotation, 360.0) != 0 || !is_flat(s->colours) || s->alpha <= 0)
            return false;
        if (s->xscale < 0 || s->yscale < 0) return true;  // mirrored
        return scaled(*s);
    }
    // A text's lines are copies: a stretched one of one colour is a copy of a line stretched
    // once (the canvas's render_stretched), others triangles; only a mirrored one is flipped
    // whole.
    if (const auto* t = std::get_if<text_cmd>(&cmd))
        return t->angle == 0 && is_flat(t->colours) && (t->xscale < 0 || t->yscale < 0);
    return std::holds_alternative<line_cmd>(cmd);
}

// Gives an empty list when nothing on the screen changed, and nullopt when the places add up to
// more than the `most_of_the_screen` share of it. `extents` is filled for every item of `now` in
// both cases.
std::optional<std::vector<SDL_Rect>> places_to_draw(const frame_side& before, const frame_side& now,
                                                    const std::vector<bool>& whole,
                                                    std::vector<SDL_Rect>& extents) {
    const std::size_t before_n = before.keys.size(), now_n = now.keys.size();
    // Where the last frame's draws lay, when it measured them; a draw found again lies there.
    const bool measured = before.extents.size() == before_n;
    auto before_at = [&](std::size_t i) {
        return measured ? before.extents[i] : before.measure(i);
    };
    std::unordered_map<std::string, std::vector<std::size_t>> unmatched;  // last frame's, by key
    // Filled from the last item to the first, so back() is the earliest one left. A key at places
    // 2 and 5 is stored as {5, 2}, and equal draws are paired in their old order.
    for (std::size_t i = before_n; i-- > 0;) unmatched[before.keys[i]].push_back(i);
    std::vector<SDL_Rect> damage;
    std::vector<bool> kept(before_n, false);
    extents.assign(now_n, SDL_Rect{});
    std::size_t latest = 0;  // the last frame's place of the latest draw kept in order
    for (std::size_t n = 0; n < now_n; ++n) {
        auto found = unmatched.find(now.keys[n]);
        if (found != unmatched.end() && !found->second.empty()) {
            const std::size_t was = found->second.back();
            found->second.pop_back();
            kept[was] = true;
            extents[n] = before_at(was);
            // A draw stays untouched only if it lay after all those kept so far. From A B C to C A
            // B, C is kept and sets `latest` to 2; A (0) and B (1) now lie over it instead of
            // under it, so their places are drawn again.
            if (was >= latest) {
                latest = was;
                continue;
            }
        } else {
            extents[n] = now.measure(n);
        }
        damage.push_back(extents[n]);  // new, or drawn in another order
    }
    // What is gone must be drawn over too, to bring back what lay beneath it.
    for (std::size_t i = 0; i < before_n; ++i)
        if (!kept[i]) damage.push_back(before_at(i));
    std::erase_if(damage, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    // Places that overlap are drawn as one, and a place takes in all of every draw that
    // must be drawn whole, until nothing more changes.
    for (bool grown = true; grown;) {
        grown = false;
        for (std::size_t i = 0; i < damage.size(); ++i) {
            // Going down from the end, an erase moves only rectangles already tested. One of those
            // may meet the enlarged rectangle, which the next pass finds because `grown` is set.
            for (std::size_t j = damage.size(); j-- > i + 1;)
                if (SDL_HasIntersection(&damage[i], &damage[j])) {
                    SDL_UnionRect(&damage[i], &damage[j], &damage[i]);
                    damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(j));
                    grown = true;
                }
            for (std::size_t k = 0; k < now_n; ++k) {
                if (!whole[k] || !SDL_HasIntersection(&damage[i], &extents[k])) continue;
                SDL_Rect both;
                SDL_UnionRect(&damage[i], &extents[k], &both);
                // Only a real change sets `grown`, or the loop would never end. As it is, each
                // change removes a rectangle or enlarges one, and none can outgrow the bounds of
                // them all.
                if (!SDL_RectEquals(&both, &damage[i])) damage[i] = both, grown = true;
            }
        }
    }
    // No two rectangles overlap by now, so the sum counts no pixel twice.
    double area = 0;
    for (const auto& r : damage) area += static_cast<double>(r.w) * r.h;
    if (area > most_of_the_screen * virtual_width * virtual_height) return std::nullopt;
    return damage;
}

}  // namespace pikuro::sdl
