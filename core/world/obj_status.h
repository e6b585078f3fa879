#pragma once
// OBJ_STATUS: the base of every game object, and the small bases many
// classes share.
//
// An object ends itself by writing alive = 0; only UpdateWorld and
// ClearWorld delete it (through DeleteSelf). It owns its main sprite and
// its hit sprites: the destructor frees them. Objects reach each other
// across frames through ObjRef, never a raw pointer.
//
// Fields that other code reads from "whatever touched it" go through the
// virtual accessors below, which answer harmlessly for classes that do not
// have the field.
#include <cstddef>
#include <cstdint>
#include <memory>

// What an enemy shot or hazard gives the player it hurts.
struct Knockback {
  float x;  // horizontal speed, pointed away from the attacker
  float y;  // new vertical speed, negative upward
  int32_t stunFrames;
};

struct HitTimers;

// Tells the contact search that what the table slot holds or what its
// object's hit sprite entries name has changed (contact_index.h). -1 (an
// object outside the table) is ignored.
void NoteObjectSlotChange(int32_t slot);

// The hit sprite indices of an object: reads as a plain array; writing an
// entry also notes the owner's slot, so that the contact search never
// misses a sprite an object takes on in the middle of a pass.
class HitSpriteList {
 public:
  class Entry {
   public:
    Entry(uint32_t& value, int32_t ownerSlot) : value_(value), ownerSlot_(ownerSlot) {}
    operator uint32_t() const { return value_; }
    Entry& operator=(uint32_t v) {
      value_ = v;
      NoteObjectSlotChange(ownerSlot_);
      return *this;
    }
    Entry& operator=(const Entry& other) { return *this = static_cast<uint32_t>(other); }

   private:
    uint32_t& value_;
    int32_t ownerSlot_;
  };

  HitSpriteList(uint32_t count, const int32_t* ownerSlot)
      : data_(count > 0 ? std::make_unique<uint32_t[]>(count) : nullptr), ownerSlot_(ownerSlot) {}
  Entry operator[](size_t i) { return Entry(data_[i], *ownerSlot_); }
  uint32_t operator[](size_t i) const { return data_[i]; }

 private:
  std::unique_ptr<uint32_t[]> data_;
  const int32_t* ownerSlot_;
};

// Displacement of a standable object in the current frame.
struct FloorMove {
  float x;
  float y;
};

class OBJ_STATUS {
 public:
  explicit OBJ_STATUS(uint32_t hitSpriteCount = 0);
  virtual ~OBJ_STATUS();
  OBJ_STATUS(const OBJ_STATUS&) = delete;
  OBJ_STATUS& operator=(const OBJ_STATUS&) = delete;

  virtual void Update() {}
  // other touched this object: ownSprite is this object's sprite,
  // otherSprite the other's.
  virtual void OnContact(OBJ_STATUS* /*other*/, uint32_t /*ownSprite*/, uint32_t /*otherSprite*/) {}
  virtual void TestContacts() {}
  // Only the world calls it.
  virtual void DeleteSelf() final { delete this; }

  // Knock-back given to the player; zero for anything but ESHOT_OBJ.
  virtual Knockback knockback() const { return {}; }
  // The class's hit-cooldown counter, or null when it has none. By default
  // the cooldown of hitTimers().
  virtual int32_t* hitCooldown();
  // Flash and cooldown of a class struck by the player's attacks
  // (hit_timers.h); null for everything else.
  virtual HitTimers* hitTimers() { return nullptr; }
  // ATTACK_KIND of a player attack; 0 for everything else.
  virtual int32_t attackKind() const { return 0; }
  // Movement of a standable object this frame; zero for non-floors.
  virtual FloorMove floorMove() const { return {}; }
  // The speeds a contact throws the object at, written after its hit
  // reaction; only the player moves by speeds of his own.
  virtual void Throw(float /*vx*/, float /*vy*/) {}

  uint8_t alive;
  int32_t life;
  int32_t power;
  int32_t counter;
  int32_t state;
  uint32_t mainSprite;
  HitSpriteList hitSprites;
  uint32_t hitSpriteCount;
  float x, y;
  float halfWidth, halfHeight;

  // OBJ_TABLE slot the object was spawned into, -1 outside the table.
  int32_t tableSlot;

 protected:
  // Takes a sprite from the pool as the main sprite. When the pool is full
  // the object ends itself (and, for the classes whose failure is an error,
  // raises errorFlag) and the constructor should return at once.
  bool AcquireMainSprite(bool raiseError = false);
};

// Hazards and enemy and boss shots: what the player's hit reaction reads.
class ESHOT_OBJ : public OBJ_STATUS {
 public:
  using OBJ_STATUS::OBJ_STATUS;
  Knockback knockback() const override { return {knockbackX, knockbackY, stunFrames}; }

  float knockbackX = 0;
  float knockbackY = 0;
  int32_t stunFrames = 0;
};

// Things the player can stand on; the derived Update writes the move.
class OBJ_FLOORBASE : public OBJ_STATUS {
 public:
  using OBJ_STATUS::OBJ_STATUS;
  FloorMove floorMove() const override { return {moveX, moveY}; }

  float moveX = 0;
  float moveY = 0;
};

// A plain object that ends after framesLeft updates or when its main sprite
// ends first. The caller fills in mainSprite.
class EFFECTB_OBJ : public OBJ_STATUS {
 public:
  explicit EFFECTB_OBJ(int32_t frames) : framesLeft(frames) {}
  void Update() override;

  int32_t framesLeft;
};
