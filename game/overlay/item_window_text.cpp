/*
 * Looks up the icon and the wording of the item window by its index, in one constant table. Both
 * public functions go through the same search, so an icon and a text asked for with the same index
 * come from the same entry. An index outside the table is no error: it gives no icon and an empty
 * text, and the item window then draws its box without them.
 */
#include "game/overlay/item_window_text.h"

#include <array>

namespace {

// One entry can serve a run of indices, for pickups that exist several times but read the same.
struct ItemWindowEntry {
  // Both ends are included; a single index has first equal to last.
  int32_t first, last;  // indices of STORY_TEXT::itemWindowIndex
  int32_t icon;         // 0 = none
  // The views point at string literals, so they stay valid for the whole run and nobody frees
  // them.
  std::u16string_view english;
  std::u16string_view japanese;
};

// The size is written out and must follow the number of entries. Too small does not compile; too
// large adds zeroed entries for index 0 with empty texts, hidden only because the entry for 0 to 8
// comes first. The ranges do not overlap. Index 50 has no entry.
constexpr std::array<ItemWindowEntry, 34> kItemWindowTable{{
    {-1, -1, 0, u"CLEAR!\n\nEnd on current version.\nThank you for playing.",
     u"CLEAR!\n\n現在のバージョンはここまでです\nプレイありがとうございました"},
    {0, 8, 275, u"LIFE EXTEND\n\nLIFE maximum rises.", u"LIFE EXTEND\n\nライフ最大値が上昇"},
    {9, 18, 276, u"SEIN EXTEND\n\nSEIN maximum rises.", u"SEIN EXTEND\n\nザイン最大値が上昇"},
    {19, 19, 278, u"BOOST SLIPPERS\n\nSlippers accelerate feet with booster.\nSliding with ↓ + JUMP button.",
     u"BOOST SLIPPERS\n\nブースター付きのスリッパで足だけ加速\n[↓]+JUMPボタンでスライディング"},
    {20, 20, 279, u"GRAVITY SLIPPERS\n\nSlippers make element field.\nEnable to stamp enemy etc.",
     u"GRAVITY SLIPPERS\n\n足元に因子界を作り出すスリッパ\n敵や敵弾を踏み付ける事が可能に"},
    {21, 23, 280, u"DASH KRAFT\n\nBroken wing.\nFly momentarily with DASH button.",
     u"DASH KRAFT\n\n折れた翼\nDASHボタンで瞬間的に飛翔"},
    {24, 24, 283, u"VOID WING\n\nStay in air with the wing of empty.\nFall speed slowdown.",
     u"VOID WING\n\n虚構の翼で滞空する\nジャンプボタン長押しで落下速度減衰"},
    {25, 25, 284, u"STONE WILL\n\nProtection from damage block.\nOther damage reduce by half.\nUse with ITEM button.",
     u"STONE WILL\n\n一定時間針のダメージを無効化\n敵からのダメージを半減\nITEMボタンで発動"},
    {26, 26, 286, u"LYCORIS STABBER\n\nAttack with a knife-form element.\ncrit: EYE\nSelect with WEAPON button.",
     u"LYCORIS STABBER\n\nナイフ型の因子塊を投擲して攻撃\n特効　目玉\nWEAPONボタンで切り替え"},
    {27, 27, 287, u"LILIE KREUZ\n\nA cruciform element that turn back.\ncrit: PHANTOM, SPIRIT",
     u"LILIE KREUZ\n\n手元に戻ってくる十字型の穿束因子\n特効　非実体、憑依体"},
    {28, 28, 288,
     u"HELIANTHUS\n\nElement flood that penetrate all.\nCharge with ATTACK button hold down.\ncrit: MACHINE, DARKNESS",
     u"HELIANTHUS\n\nあらゆる物を貫通する因子光\n攻撃ボタン長押しで溜める事が可能\n特効　機械、闇"},
    {29, 29, 289, u"ZONDE\n\nObserve a hidden distortion.\nExpand with ATTACK button hold down.",
     u"ZONDE\n\n隠された世界の歪みを観測する\n攻撃ボタン長押しで範囲拡張"},
    {30, 30, 290, u"SEAL BREAKER\n\nShock wave which can cut SEAL CHAIN.\nUse with ITEM button.",
     u"SEAL BREAKER\n\n封印鎖を断ち切ることができる衝撃波\nITEMボタンで発動"},
    {31, 31, 291, u"RECONSTRUCTOR\n\nConvert SEIN into LIFE.\nUse with ITEM button.",
     u"RECONSTRUCTOR\n\nSEINをLIFEに変換\nITEMボタンで発動"},
    {32, 32, 292,
     u"SONNENSTRAHL\n\nEternal dusk that burn down all.\nWhole attack & break SEAL CHAIN\nUse with ITEM button.",
     u"SONNENSTRAHL\n\n全てを灼く永劫の黄昏\n全体攻撃＆封印鎖破壊\nITEMボタンで発動"},
    {33, 33, 293, u"FORCE FIELD\n\nRam attack during dash.\nAutomatic motion during select.",
     u"FORCE FIELD\n\nダッシュ中に体当たり攻撃\n装備中にSEINを消費して自動発動"},
    {34, 34, 294, u"SEGMENT\n\nEngraved Epitaph\n\"MORVE CORE\"", u"SEGMENT\n\n刻まれた断章\n\"モルヴェコア\""},
    {35, 35, 294, u"SEGMENT\n\nEngraved Epitaph\n\"EYE KING\"", u"SEGMENT\n\n刻まれた断章\n\"目玉王\""},
    {36, 36, 294, u"SEGMENT\n\nEngraved Epitaph\n\"QUEEN ETERNAL\"", u"SEGMENT\n\n刻まれた断章\n\"不死姫\""},
    {37, 37, 294, u"SEGMENT\n\nEngraved Epitaph\n\"DIVIDE GATE\"", u"SEGMENT\n\n刻まれた断章\n\"境界門\""},
    {38, 38, 294, u"SEGMENT\n\nEngraved Epitaph\n\"MACHINERY\"", u"SEGMENT\n\n刻まれた断章\n\"マシーナリー\""},
    {39, 39, 294, u"SEGMENT\n\nEngraved Epitaph\n\"DEATH SHADOW\"", u"SEGMENT\n\n刻まれた断章\n\"死影\""},
    {40, 40, 294, u"SEGMENT\n\nEngraved Epitaph\n\"GLIM\"", u"SEGMENT\n\n刻まれた断章\n\"幻燈\""},
    {41, 41, 294, u"SEGMENT\n\nEngraved Epitaph\n\"SONGBIRD\"", u"SEGMENT\n\n刻まれた断章\n\"歌姫\""},
    {42, 42, 294, u"SEGMENT\n\nEngraved Epitaph\n\"LIVES\"", u"SEGMENT\n\n刻まれた断章\n\"ライヴズ\""},
    {43, 43, 294, u"SEGMENT\n\nEngraved Epitaph\n\"OBSERVER\"", u"SEGMENT\n\n刻まれた断章\n\"観測者\""},
    {44, 44, 294, u"SEGMENT\n\nEngraved Epitaph\n\"CORNERSTONE\"", u"SEGMENT\n\n刻まれた断章\n\"礎石\""},
    {45, 45, 294, u"SEGMENT\n\nEngraved Epitaph\n\"EDEN\"", u"SEGMENT\n\n刻まれた断章\n\"失楽園\""},
    {46, 46, 294, u"SEGMENT\n\nEngraved Epitaph\n\"SKY\"", u"SEGMENT\n\n刻まれた断章\n\"天空\""},
    {47, 47, 294, u"SEGMENT\n\nEngraved Epitaph\n\"DEMON\"", u"SEGMENT\n\n刻まれた断章\n\"デモン\""},
    {48, 48, 294, u"SEGMENT\n\nEngraved Epitaph\n\"CAT\"", u"SEGMENT\n\n刻まれた断章\n\"猫\""},
    {49, 49, 294, u"SEGMENT\n\nEngraved Epitaph\n\"ORACLE\"", u"SEGMENT\n\n刻まれた断章\n\"オラクル\""},
    {51, 51, 295, u"MORVETALNA\n\nCircular journey , Perpetuum mobile.\nDASH longer & unlimited.\nAlways VOID WING.",
     u"MORVETALNA\n\n旋廻の旅・永久機関\nダッシュ延長＆回数無制限\nウィング常時発動"},
    {52, 52, 0, u"! CAUTION !\n\nOne way only.\nYou cannot turn back if you save.",
     u"! CAUTION !\n\n注意！\nこの先一方通行\nここでセーブすると戻れません"},
}};

// Goes through the table in order and returns the first range that holds the index, or null. Index
// 22 lies in 21 to 23 and so finds the entry with icon 280. The pointer is into the constant
// table.
const ItemWindowEntry* Find(int32_t index) {
  for (const ItemWindowEntry& e : kItemWindowTable)
    if (index >= e.first && index <= e.last) return &e;
  return nullptr;
}

}  // namespace

// A result of 0 has two causes: an entry without an icon, such as -1 or 52, or no entry at all.
// The caller skips the icon in both cases.
int32_t ItemWindowIcon(int32_t index) {
  const ItemWindowEntry* e = Find(index);
  return e ? e->icon : 0;
}

// Language 1 selects English, and any other value gives Japanese, so an unexpected setting still
// shows a text. The line breaks are part of the text, and the caller measures the whole block to
// centre it.
std::u16string_view ItemWindowText(int32_t index, int32_t language) {
  const ItemWindowEntry* e = Find(index);
  // The empty view tells the caller to skip measuring and drawing.
  if (!e) return {};
  return language == 1 ? e->english : e->japanese;
}
