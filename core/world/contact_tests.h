#pragma once
// Contact tests and reactions that many classes share: a class calls one of
// the tests from its TestContacts and one of the reactions from its
// OnContact.
//
// A test delivers both directions of every touch it finds: this object's
// OnContact and then the other's. It tests against the player's hit circle
// (sprite 11) first, then against every hit sprite of every object in the
// table, dead ones and this object included.
#include <cstdint>

class OBJ_STATUS;

// The player's picture and hit sprites, fixed in the pool.
constexpr int32_t kPlayerPictureSprite = 10;
constexpr int32_t kPlayerHitSprite = 11;

// The one player (MY_STATUS), not in OBJ_TABLE. The player module points it
// at its instance; while it is null the tests skip the player.
extern OBJ_STATUS* PlayerObject;

void TestContactsAlways(OBJ_STATUS& self);
// Nothing while the class's hit cooldown is non-zero; it counts down by one
// instead.
void TestContactsAfterCooldown(OBJ_STATUS& self);
void TestMachineryContacts(OBJ_STATUS& self);
void TestFlakContacts(OBJ_STATUS& self);
// Only while counter <= 40.
void TestContactsEarly(OBJ_STATUS& self);
// Nothing while state is 2.
void TestContactsUnlessPopped(OBJ_STATUS& self);
// Nothing while state is 0.
void TestContactsWhenArmed(OBJ_STATUS& self);
// Only while state is 0, and only against the objects, never the player:
// each own hit sprite, calling this object's OnContact alone (event objects
// that something in the room sets going).
void TestContactsWhileIdle(OBJ_STATUS& self);
// The player always; the objects only when the cooldown is 0, which counts
// down once per hit sprite that reaches it.
void TestContactsPlayerAlways(OBJ_STATUS& self);

// One own sprite against every hit sprite of every object in the table, for
// classes whose contact test is their own: which side's OnContact a touch
// calls (both: this object's first; TheirsFirst: both, the other's first).
enum class ContactReply { Both, Own, Theirs, TheirsFirst };
void TestSpriteAgainstObjects(OBJ_STATUS& self, uint32_t own, ContactReply reply);
// One own sprite against the player's hit sprite, likewise: the player's
// reply is his TakeHit. True when they touched.
bool TestSpriteAgainstPlayer(OBJ_STATUS& self, uint32_t own, ContactReply reply);

// The player thrown at `speed` away from the object's world point, along the
// plain difference of the coordinates (not the short way round the ring).
void ThrowPlayerAway(const OBJ_STATUS& self, float speed);
// Each hit sprite against the player, who is thrown away from the object at
// `throwSpeed` after his hit, then against every object (both replies, own
// first).
void TestContactsThrowingPlayer(OBJ_STATUS& self, float throwSpeed);
// Nothing while the class's hit cooldown is non-zero (it counts down by one
// instead); otherwise as TestContactsThrowingPlayer.
void TestContactsThrowingPlayerAfterCooldown(OBJ_STATUS& self, float throwSpeed);
// The same at 8: the core shots of the final fights.
void TestContactsPushPlayer(OBJ_STATUS& self);

// The player always; the objects only while the cooldown is 0, which the
// class counts down itself.
void TestContactsPlayerAlwaysObjectsWhenCool(OBJ_STATUS& self);
// Nothing unless state is 0 (beams that go dead once spent).
void TestContactsUntilSpent(OBJ_STATUS& self);

// The class's hit cooldown gates it as in TestContactsAfterCooldown; then
// only the objects are tested, never the player.
void TestObjectContactsAfterCooldown(OBJ_STATUS& self);

// Reactions: same arguments as OnContact.
void MarkContacted(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);
void MarkPlayerContact(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);
void SparkOnPlayerContact(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);
// State becomes 2 on the player's body or a player attack; life is kept.
void PopOnPlayerOrAttack(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);
// A spark burst at the player's picture, as large as the ring scale where he
// stands, and sound 16, when the player's body touched; nothing otherwise.
void BurstOnPlayerContact(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);
void SparkAndLoseHpOnPlayerContact(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);

// The snowball's reaction. The player's body costs it his power and rolls it
// back (counter -15). A player attack, while the cooldown is 0, costs its
// power, starts the flash and the cooldown, and breaks the snowball (state
// 255) unless it is a stamp, a seal breaker, a sun blast or a force field.
// Without hitTimers() only the body's touch counts.
void TakeSnowballHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);

// The collision word of a pool sprite; 0 outside the pool.
uint32_t CollisionWordOf(uint32_t sprite);

// The flash and ten red sparks at the player's picture, and sound 16.
void SpawnPlayerSparks();
// The same sized by `size` instead of the picture's own scale (a blade
// strikes sparks as large as itself).
void SpawnPlayerSparksSized(float size);

// b - a brought into (-pi, pi].
float AngleDelta(float a, float b);

// Each hit sprite against the player alone, with no cooldown or state gate
// (blasts and shields that only ever push the player).
void TestPlayerContact(OBJ_STATUS& self);

// One frame of a flame drifting in the ring plane along driftDirection: x,
// y read back from its main sprite, its speed and size following the ring
// scale where it is and its size shrinking to nothing as counter runs down
// (it ends at 0). Flames of several bosses share it.
void UpdateDriftingFlame(OBJ_STATUS& flame, float driftDirection, float speed, float size);
