/*
 * Holds the question content as one constant table, which the bank builder expands into 132
 * questions. Rows are placed by their level and group fields, not by their position, so each pair
 * must occur exactly once: a repeated pair would overwrite four questions and leave four others
 * blank. Each row's right positions are an order of 1 to 4, so every picture in a group is the
 * answer once over its four rounds. The positions are used as indexes without a check, so a value
 * outside 1 to 4 would read past the pictures.
 */
#include "content/groups.hpp"

namespace pikuro {
namespace {

using prompts = std::array<const char*, 4>;
// Fills all four rounds with one prompt, for rows whose wording never changes. Rows that vary it
// list four prompts by hand, where the place in the list is the round: the third entry of group 3
// is asked at question 3 + 22 = 25.
constexpr prompts all(const char* p) { return {p, p, p, p}; }

// The prompts, one line each. Questions name the group's theme; openings that end in dots
// are completed by the picture the child chooses.
namespace es {
// These constants are pointers to string literals, which live for the whole run, so the table can
// hold them without owning any text. The bank builder copies them into strings.
constexpr const char* animal = "¿Qué animal es?";
// Stays the same through all rounds of level 1, group 6, while the English row changes to its open
// phrase in the last round, question 6 + 33 = 39.
constexpr const char* instrumento = "¿Qué instrumento es?";
constexpr const char* vehiculo = "¿Qué vehículo es?";
constexpr const char* ave = "¿Qué ave suena así?";
constexpr const char* hacemos = "¿Qué hacemos?";
// Shared by groups in all three levels, so rewording it changes many questions at once. Its
// English partner is not fixed: level 3 pairs it with en::animal in group 5 and with en::says in
// group 8.
constexpr const char* ruido = "¿Qué hace este ruido?";
constexpr const char* reloj = "¿Qué reloj es?";
constexpr const char* herramienta = "¿Qué herramienta es?";
constexpr const char* bano = "¿Qué suena en el baño?";
constexpr const char* deporte = "¿Qué deporte es?";
constexpr const char* quien = "¿Quién suena así?";
constexpr const char* tiempo = "¿Qué tiempo hace?";
constexpr const char* sonando = "¿Qué está sonando?";
constexpr const char* aparato = "¿Qué aparato es?";
constexpr const char* objeto = "¿Qué objeto suena?";
constexpr const char* agua = "¿Qué ruido de agua es?";
constexpr const char* musica = "¿Qué música suena?";
// Used for whole groups, as in level 2, group 1, and also for a single round, as in level 1, group
// 1, where only the last round, question 34, has it.
constexpr const char* suena_como = "Esto suena como...";
// Unlike the other open phrase, this one is used only for whole groups: the body in level 1 and
// writing and paper in level 3.
constexpr const char* sonido_de = "Es el sonido de...";
}  // namespace es

namespace en {
// Several names occur in both language namespaces, so the table always qualifies them. Putting an
// es constant in the English column would still compile, since both are plain character pointers.
constexpr const char* animal = "Which animal is it?";
constexpr const char* instrument = "Which instrument?";
constexpr const char* vehicle = "Which vehicle is it?";
// Asked for the farm animals and pets of level 1, where the Spanish prompt is es::animal, and
// again for level 3, group 8.
constexpr const char* says = "Who says that?";
constexpr const char* bird = "Which bird is it?";
constexpr const char* doing = "What are we doing?";
constexpr const char* noise = "What makes this noise?";
// The Spanish side of this group, level 2, group 1, uses the open phrase es::suena_como in every
// round, so the two languages ask in different forms.
constexpr const char* ringing = "What is ringing?";
constexpr const char* clock = "Which clock is it?";
constexpr const char* tool = "Which tool is it?";
constexpr const char* bath = "Bath time! What is it?";
constexpr const char* sport = "Which sport is it?";
constexpr const char* who = "Who sounds like that?";
constexpr const char* weather = "What's the weather?";
constexpr const char* listen = "Listen! What is it?";
constexpr const char* appliance = "Which appliance is it?";
constexpr const char* object = "Which object is it?";
constexpr const char* water = "Which water sound?";
constexpr const char* music = "Which music is it?";
// The open phrases need not fall in the same round in both languages. Level 2, group 6 has this
// one in rounds 1 to 3, questions 17, 28 and 39, while the Spanish row has its own only at
// question 28.
constexpr const char* sounds_like = "This sounds like...";
// In level 2, group 3 this appears only in round 2, question 25, whereas the Spanish open phrase
// comes in round 1, question 14.
constexpr const char* sound_of = "It is the sound of...";
}  // namespace en

// The right position moves from question to question: each row is a different order of the
// four positions, and down each round the positions come about equally often, so that no
// place on the screen is a safe guess.
// clang-format off
constexpr question_group table[] = {
    // Easy.
    {1, 1, {73, 74, 75, 76}, "animals", {2, 4, 1, 3},
     {es::animal, es::animal, es::animal, es::suena_como},
     {en::animal, en::animal, en::animal, en::sounds_like}},
    {1, 2, {45, 46, 47, 48}, "musical instruments", {3, 1, 4, 2},
     all(es::instrumento), all(en::instrument)},
    {1, 3, {5, 6, 7, 8}, "vehicles", {1, 3, 2, 4},
     {es::vehiculo, es::vehiculo, es::suena_como, es::vehiculo},
     {en::vehicle, en::vehicle, en::sounds_like, en::vehicle}},
    {1, 4, {13, 14, 15, 16}, "farm animals and pets", {4, 2, 3, 1},
     all(es::animal), all(en::says)},
    {1, 5, {49, 50, 51, 52}, "small noise-makers", {3, 4, 1, 2},
     {es::ruido, es::suena_como, es::ruido, es::ruido},
     {en::noise, en::sounds_like, en::noise, en::noise}},
    {1, 6, {1, 2, 3, 4}, "musical instruments", {1, 2, 4, 3},
     all(es::instrumento),
     {en::instrument, en::instrument, en::instrument, en::sounds_like}},
    {1, 7, {121, 122, 124, 123}, "noises at home", {4, 3, 2, 1},
     all(es::ruido), all(en::noise)},
    {1, 8, {9, 10, 11, 12}, "birds", {2, 1, 3, 4},
     all(es::ave), all(en::bird)},
    {1, 9, {137, 138, 139, 140}, "everyday activities", {3, 2, 1, 4},
     all(es::hacemos), all(en::doing)},
    {1, 10, {82, 81, 83, 84}, "the kitchen", {4, 1, 2, 3},
     {es::ruido, es::ruido, es::suena_como, es::ruido},
     {en::noise, en::noise, en::sounds_like, en::noise}},
    {1, 11, {85, 88, 87, 86}, "the body", {1, 4, 3, 2},
     all(es::sonido_de), all(en::sound_of)},

    // Medium.
    {2, 1, {101, 102, 103, 104}, "bells and jingling things", {3, 2, 4, 1},
     all(es::suena_como), all(en::ringing)},
    {2, 2, {17, 18, 19, 20}, "clocks", {1, 4, 2, 3},
     all(es::reloj), all(en::clock)},
    {2, 3, {69, 70, 71, 72}, "metal and glass", {4, 1, 3, 2},
     {es::ruido, es::suena_como, es::ruido, es::ruido},
     {en::noise, en::noise, en::sound_of, en::noise}},
    {2, 4, {89, 90, 91, 92}, "mixed noises", {2, 3, 1, 4},
     all(es::ruido),
     {en::noise, en::noise, en::noise, en::sounds_like}},
    {2, 5, {41, 44, 43, 42}, "tools", {1, 3, 4, 2},
     all(es::herramienta), all(en::tool)},
    {2, 6, {129, 130, 131, 132}, "mixed noises", {4, 2, 1, 3},
     {es::ruido, es::ruido, es::suena_como, es::ruido},
     {en::noise, en::sounds_like, en::sounds_like, en::sounds_like}},
    {2, 7, {29, 30, 31, 32}, "the bathroom", {3, 1, 2, 4},
     all(es::bano), all(en::bath)},
    {2, 8, {79, 78, 77, 80}, "sports", {2, 4, 3, 1},
     all(es::deporte), all(en::sport)},
    {2, 9, {65, 66, 67, 68}, "vehicles", {4, 3, 1, 2},
     all(es::vehiculo), all(en::vehicle)},
    {2, 10, {105, 106, 107, 108}, "spooky and fantastic creatures", {3, 4, 2, 1},
     all(es::quien), all(en::who)},
    {2, 11, {25, 26, 27, 28}, "the weather", {2, 1, 4, 3},
     all(es::tiempo), all(en::weather)},

    // Hard.
    {3, 1, {120, 118, 119, 117}, "mixed noises", {4, 1, 3, 2},
     all(es::ruido), all(en::noise)},
    {3, 2, {34, 33, 35, 36}, "bangs and engines", {2, 3, 4, 1},
     all(es::suena_como), all(en::sounds_like)},
    {3, 3, {109, 110, 111, 112}, "machines and gadgets", {3, 2, 1, 4},
     all(es::suena_como), all(en::sound_of)},
    {3, 4, {61, 62, 64, 63}, "horns, bells and ringing", {1, 4, 2, 3},
     all(es::sonando), all(en::listen)},
    {3, 5, {21, 24, 23, 22}, "mixed noises", {2, 1, 4, 3},
     {es::ruido, es::ruido, es::suena_como, es::ruido},
     all(en::animal)},
    {3, 6, {57, 60, 59, 58}, "household appliances", {4, 3, 1, 2},
     all(es::aparato), all(en::appliance)},
    {3, 7, {97, 98, 99, 100}, "small objects and machines", {1, 2, 3, 4},
     all(es::objeto), all(en::object)},
    {3, 8, {133, 134, 135, 136}, "mixed noises", {3, 4, 2, 1},
     {es::ruido, es::suena_como, es::ruido, es::ruido},
     all(en::says)},
    {3, 9, {93, 94, 95, 96}, "writing and paper", {2, 4, 1, 3},
     all(es::sonido_de), all(en::sound_of)},
    {3, 10, {125, 126, 127, 128}, "water", {1, 3, 4, 2},
     all(es::agua), all(en::water)},
    {3, 11, {37, 38, 39, 40}, "bands and music", {4, 2, 3, 1},
     all(es::musica), all(en::music)},
};
// clang-format on
static_assert(std::size(table) == 33, "three levels of 11 groups");

}  // namespace

// Returns a view of the constant table without copying it, so callers may keep the span or
// pointers into it for the whole run.
std::span<const question_group> question_groups() { return table; }

}  // namespace pikuro
