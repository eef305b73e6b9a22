#include "platform/sdl/sdl_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/sdl/window_renderer.hpp"

namespace pikuro::sdl {
namespace {

presenter plain_presenter;

}  // namespace

double output_density(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return std::max(least_density, std::min(w / virtual_width, h / virtual_height));
}

sdl_canvas::sdl_canvas(SDL_Renderer* renderer, const manifest& assets, double density,
                       std::size_t budget_bytes, presenter* shows)
    : renderer_(renderer),
      shows_(shows ? shows : &plain_presenter),
      assets_(assets),
      density_(std::max(least_density, density)),
      budget_(budget_bytes),
      software_(software_renderer(renderer)),
      output_format_(shows_->pixel_format(renderer)),
      pictures_(renderer, assets, density_, budget_at(density_), software_, output_format_),
      text_(renderer, assets, pictures_.store(), density_) {}

std::size_t sdl_canvas::budget_at(double density) const {
    return static_cast<std::size_t>(static_cast<double>(budget_) * density * density);
}

void sdl_canvas::prepare_background(const std::string& name) {
    if (!assets_.sprite(name)) return;
    // The backgrounds that can follow one screen: two or three.
    constexpr std::size_t kept_prepared = 3;
    const auto spec = pictures_.background_spec(name);
    std::erase(prepared_, spec.key());
    prepared_.push_back(spec.key());
    if (prepared_.size() > kept_prepared) prepared_.pop_front();
    // The other backgrounds go now, but for the one on the screen, rather than when the
    // budget is full: a background is the largest picture there is.
    backgrounds_.insert(spec.key());
    pictures_.store().drop_if([this](const std::string& key) {
        return backgrounds_.contains(key) && key != shown_background_ &&
               std::find(prepared_.begin(), prepared_.end(), key) == prepared_.end();
    });
    pictures_.decode_ahead(spec);
}

sdl_canvas::~sdl_canvas() { pictures_.store().clear(); }

void sdl_canvas::begin_ahead() {
    if (drawing_ahead()) return;
    ahead_.emplace_back();
    ahead_.back().groups.begin();
}

void sdl_canvas::end_ahead() {
    // The runs that can be drawn ahead on one screen or the one before: two or three.
    constexpr std::size_t kept_runs = 3;
    if (!drawing_ahead()) return;
    auto& run = ahead_.back();
    run.groups.end();
    run.kept = run.groups.keys();
    for (const auto& cmd : run.groups.draws())
        if (std::holds_alternative<sprite_cmd>(cmd))
            if (const auto spec = spec_of(cmd)) {
                run.kept.insert(spec->key());
                pictures_.decode_ahead(*spec);
            }
    const auto same = std::find_if(ahead_.begin(), ahead_.end() - 1,
                                   [&](const ahead_run& r) { return r.kept == run.kept; });
    if (same != ahead_.end() - 1) ahead_.erase(same);
    if (ahead_.size() > kept_runs) ahead_.pop_front();
    std::set<std::string> kept;
    for (const auto& r : ahead_) kept.insert(r.kept.begin(), r.kept.end());
    pictures_.store().keep(std::move(kept));
}

void sdl_canvas::begin_frame() {
    frame_.clear();
    groups_.clear();
    grouping_ = false;
}

void sdl_canvas::draw(const draw_cmd& cmd) {
    if (drawing_ahead()) return ahead_.back().groups.draw(cmd);
    frame_.push_back(cmd);
    if (grouping_) ++groups_.back().count;
}

void sdl_canvas::begin_group() {
    if (drawing_ahead()) return ahead_.back().groups.begin_group();
    if (grouping_) return;
    grouping_ = true;
    groups_.push_back({frame_.size(), 0});
}

void sdl_canvas::end_group() {
    if (drawing_ahead()) return ahead_.back().groups.end_group();
    grouping_ = false;
    if (!groups_.empty() && groups_.back().count == 0) groups_.pop_back();
}

void sdl_canvas::end_frame() {
    end_group();
    if (overlay) overlay(*this);
    // What lies beneath the last cover of the whole screen is not seen: it goes.
    bool covered = false;
    pictures_.adopt_decoded();
    if (const std::size_t from = first_visible(covered); from > 0) {
        // ...but it may show when the cover lifts (a fade): it is decoded meanwhile.
        for (std::size_t i = 0; i < from; ++i)
            if (const auto spec = spec_of(frame_[i])) pictures_.decode_ahead(*spec);
        frame_.erase(frame_.begin(), frame_.begin() + static_cast<std::ptrdiff_t>(from));
        std::erase_if(groups_, [&](const group& g) { return g.first < from; });
        for (auto& g : groups_) g.first -= from;
    }
    presented_ = frame_ != last_ || groups_ != last_groups_;
    if (!presented_) {
        text_.warm_a_font();
        compose_ahead();
        return;
    }
    pictures_.store().next_frame();
    for (const auto& key : prepared_) pictures_.store().find(key);  // they stay as the frame's
    sizes_.next_frame();
    note_sizes();
    std::vector<picture_spec> shown;  // a picture drawn fully transparent is decoded ahead
    for (const auto& cmd : frame_)
        if (const auto* sp = std::get_if<sprite_cmd>(&cmd); !sp || sp->alpha > 0)
            if (auto spec = spec_of(cmd)) shown.push_back(std::move(*spec));
    pictures_.decode_together(std::move(shown));
    auto keys = software_
                    ? item_keys(frame_, items_of(frame_, groups_),
                                [&](const std::string& name) { return sizes_.animating(name); })
                    : std::vector<std::string>{};
    std::vector<SDL_Rect> extents;
    bool still = false;      // the picture of the still draws served this frame, or was made
    bool in_places = false;  // the frame was drawn in its changed places
    // A fade over the whole screen changes every pixel: the picture beneath it is kept.
    const auto fade = fade_over_all();
    // Else the picture of the still draws beneath the moving ones: kept, or to keep now.
    const std::size_t beneath = fade ? 0 : still_beneath(keys);
    const auto keep_still = fade ? std::nullopt : still_to_keep(keys);
    if (fade && (fade_from_scene(*fade, keys) || fade_over_changes(*fade, covered, keys, extents) ||
                 fade_over_last(*fade, keys))) {
        shows_->whole(renderer_);
    } else if (!fade && (beneath > 0 || !keep_still) && can_draw_changes() &&
               draw_changes(covered, keys, extents, beneath)) {
        if (beneath == 0) drop_scene();
        still = beneath > 0;
        in_places = true;
        shows_->places(renderer_, places_drawn_);
    } else {
        // The picture beneath this frame's fade, or beneath its still draws, is kept again.
        const auto keep = fade ? std::optional(fade->item) : keep_still;
        scene_w_ = scene_h_ = 0;
        render_frame(covered, keep);
        if (fade)
            kept_beneath(*fade, keys);
        else if (keep)
            kept_still(*keep, keys), still = true;
        else
            drop_scene();
        shows_->whole(renderer_);
    }
    if (software_) note_still(keys, still, in_places);
    note_scene_kept();
    // A group drawn ahead is composed after a frame of a screen that stands (drawn in its
    // places on the software renderer), not after one that changes it or fades: that
    // frame's time is the player's wait already.
    if (!software_ || in_places) compose_ahead();
    last_keys_ = std::move(keys);
    last_extents_ = std::move(extents);
    last_ = frame_;
    last_groups_ = groups_;
    kept_ = true;
    SDL_GetRendererOutputSize(renderer_, &kept_w_, &kept_h_);
}

void sdl_canvas::redraw_whole() {
    if (!kept_) return;
    frame_ = last_;
    groups_ = last_groups_;
    bool covered = false;
    first_visible(covered);
    render_frame(covered);
    shows_->whole(renderer_);
}

void sdl_canvas::set_density(double density) {
    density = std::max(least_density, density);
    if (density == density_) return;
    density_ = density;
    pictures_.store().set_budget(budget_at(density));
    pictures_.set_density(density);
    text_.set_density(density);
    for (auto& run : ahead_) run.groups.again();
    // Pictures do not depend on the density; everything made for the output does.
    pictures_.store().drop_if(
        [](const std::string& key) { return !picture_cache::is_picture_key(key); });
    invalidate();
}

std::size_t sdl_canvas::first_visible(bool& covered) {
    // From the end: what lies beneath the last cover is neither drawn nor decoded now.
    covered = false;
    on_black_.clear();
    std::size_t g = groups_.size();
    for (std::size_t i = frame_.size(); i-- > 0;) {
        while (g > 0 && groups_[g - 1].first > i) --g;
        if (g > 0 && groups_[g - 1].first + groups_[g - 1].count > i) continue;  // in a group
        bool covers = false;
        if (const auto* r = std::get_if<rect_cmd>(&frame_[i])) {
            covers = r->alpha >= 1 && covers_screen(*r);
        } else if (const auto* b = std::get_if<background_cmd>(&frame_[i])) {
            const auto* p = pictures_.background(b->name);
            covers = p && p->texture && p->opaque;
        }
        if (covers) {
            covered = true;
            return i;
        }
    }
    // A translucent background with nothing beneath it but the clear: drawn as it looks
    // over the black, opaque. Made at its second frame, not in the frame that opens a
    // screen (the exit screen, the options), which has enough to do.
    const auto* b = frame_.empty() ? nullptr : std::get_if<background_cmd>(&frame_[0]);
    const bool again = b && b->name == first_background_;
    first_background_ = b ? b->name : std::string{};
    if (b && on_black(*b, again)) covered = true, on_black_ = b->name;
    return 0;
}

const texture_store::entry* sdl_canvas::on_black(const background_cmd& b, bool make) {
    // On the software renderer, where the background is copied pixel for pixel.
    SDL_Surface* out = software_ ? shows_->surface(renderer_) : nullptr;
    if (!out || to_.baking || SDL_GetRenderTarget(renderer_)) return nullptr;
    // Once made, the translucent picture is not asked for again: the store may let it go.
    const auto spec = pictures_.background_spec(b.name);
    const auto* e = pictures_.on_black(spec, out->format->format, false);
    if (!e && make) {
        const auto* p = pictures_.background(b.name);
        if (!p || !p->texture || p->opaque) return nullptr;
        e = pictures_.on_black(spec, out->format->format, true);
    }
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (!e || e->w != static_cast<int>(static_cast<float>(virtual_width) * sx) ||
        e->h != static_cast<int>(static_cast<float>(virtual_height) * sy))
        return nullptr;
    return e;
}

void sdl_canvas::note_sizes() {
    for (const auto& cmd : frame_)
        if (const auto* s = std::get_if<sprite_cmd>(&cmd); s && s->alpha > 0)
            if (const auto size = pictures_.size_of(*s); size.w > 0 && size.h > 0)
                sizes_.count(s->name, size);
}

std::optional<picture_spec> sdl_canvas::spec_of(const draw_cmd& cmd) const {
    if (const auto* b = std::get_if<background_cmd>(&cmd))
        return pictures_.background_spec(b->name);
    if (const auto* sp = std::get_if<sprite_cmd>(&cmd)) {
        const auto size = pictures_.size_of(*sp);
        if (size.w > 0 && size.h > 0)
            return pictures_.sprite_spec(*sp, sizes_.would_change(sp->name, size));
    }
    return std::nullopt;
}

bool sdl_canvas::has_borders() const {
    // The viewport as SDL keeps it in output pixels: read back in virtual pixels it is cut
    // toward zero (599 x 1079 at 2.4), and would seem to leave borders where there are none.
    const SDL_Rect view = output_viewport(renderer_);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return view.x != 0 || view.y != 0 || view.w != ow || view.h != oh;
}

void sdl_canvas::render_frame(bool covered, std::optional<std::size_t> keep_beneath) {
    // A cover of the whole virtual screen makes the clear needless, unless the output has
    // borders around the virtual screen.
    if (!covered || has_borders()) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    const auto items = items_of(frame_, groups_);
    // The splash's cover: a background and a translucent fill over it, drawn in one pass.
    const bool faded = items.size() >= 2 && render_faded_background(items[0], items[1]);
    for (std::size_t i = faded ? 2 : 0; i < items.size(); ++i) {
        if (keep_beneath && i == *keep_beneath) {
            if (keep_beneath_fill(items[i])) continue;
            keep_scene();
        }
        render_item(items[i]);
    }
}

bool sdl_canvas::can_draw_changes() {
    if (!software_ || !kept_) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != kept_w_ || h != kept_h_) return false;
    // Pictures and texts are made at the density: an output that scales them by another
    // factor stretches every copy, and a stretch cut to a place samples apart from a whole one.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    constexpr double same = 1e-4;
    return std::abs(sx - density_) < same && std::abs(sy - density_) < same;
}

SDL_Rect sdl_canvas::extent(const std::vector<draw_cmd>& cmds, const item& it) {
    return extent_of(cmds, it, assets_, [&](const text_cmd& t) {
        std::vector<line_place> lines;
        for (const auto& l : text_.layout(t)) lines.push_back({l.left, l.top, l.w, l.h});
        return lines;
    });
}

bool sdl_canvas::draw_changes(bool covered, const std::vector<std::string>& keys,
                              std::vector<SDL_Rect>& extents, std::size_t beneath) {
    const auto now = items_of(frame_, groups_), before = items_of(last_, last_groups_);
    if (last_keys_.size() != before.size() || keys.size() != now.size()) return false;
    // A sprite drawn scaled from its file: turned ones are not cut apart in any case.
    auto scaled = [&](const sprite_cmd& s) {
        return pictures_.sprite_spec(s, sizes_.animating(s.name)).w == 0;
    };
    std::vector<bool> whole(now.size());  // drawn whole, as a cut would draw it apart
    for (std::size_t n = 0; n < now.size(); ++n)
        whole[n] = now[n].count == 1 && cut_apart(frame_[now[n].first], scaled);
    const std::vector<SDL_Rect> unmeasured;
    const auto places = places_to_draw(
        {last_keys_, last_extents_, [&](std::size_t i) { return extent(last_, before[i]); }},
        {keys, unmeasured, [&](std::size_t n) { return extent(frame_, now[n]); }}, whole, extents);
    if (!places) return false;
    places_drawn_.clear();
    for (auto r : *places) {
        // SDL cuts a clip to whole output pixels, its corner and its size each toward zero:
        // at scales such as 1.5 and 1.8 a place that reaches the screen's right or bottom
        // edge would stop a pixel or two short of the output's last. It goes on past the
        // edge, where no draw lies, and SDL cuts the clip to the viewport.
        constexpr int past_the_edge = 2;  // virtual pixels: at least two output pixels
        if (r.x + r.w >= virtual_width) r.w += past_the_edge;
        if (r.y + r.h >= virtual_height) r.h += past_the_edge;
        places_drawn_.push_back(r);
        SDL_RenderSetClipRect(renderer_, &r);
        clip_ = r;
        if (beneath > 0) {
            restore_place(r);
        } else if (!covered) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        for (std::size_t i = beneath; i < now.size(); ++i)
            if (SDL_HasIntersection(&r, &extents[i])) render_item(now[i]);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    return true;
}

void sdl_canvas::render_item(const item& it) {
    const auto g = std::find_if(groups_.begin(), groups_.end(),
                                [&](const group& gr) { return gr.first == it.first; });
    if (g != groups_.end())
        render_group(*g);
    else
        render(frame_[it.first]);
}

void sdl_canvas::render(const draw_cmd& cmd) {
    std::visit(
        [this](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, background_cmd>) {
                render_background(c);
            } else if constexpr (std::is_same_v<T, sprite_cmd>) {
                render_sprite(c);
            } else if constexpr (std::is_same_v<T, text_cmd>) {
                render_text(c);
            } else if constexpr (std::is_same_v<T, rect_cmd>) {
                render_rect(c);
            } else if constexpr (std::is_same_v<T, round_rect_cmd>) {
                render_round_rect(c);
            } else if constexpr (std::is_same_v<T, line_cmd>) {
                render_line(c);
            }
        },
        cmd);
}

}  // namespace pikuro::sdl
