/*
 * Holds the less common paths of a group: inserts that need room or fill columns, replaces seen by
 * mixed observers, and the building of columns and snapshots. Member list, slot ids and kept
 * columns run in parallel, and positions_ maps a slot id back to the shared place, so every insert
 * and erase must touch them all. Cached values (room_, first_observer_, replace_observer_) steer
 * the inline code in the header and have to be refreshed whenever lists, columns or observers
 * change. Membership is updated before observers hear of it.
 */
#include "engine/ecs/group.h"

#include <algorithm>

#include "engine/ecs/ecs_error.h"

namespace engine::ecs {

GroupBase::~GroupBase() {
  // Observers are told by the context before groups go; nothing is released here because the
  // entities are destroyed together with the context.
}

void GroupBase::AddObserver(GroupObserver* observer) {
  // The two answers are stored with the entry, so RemoveObserver later takes back exactly what was
  // counted here.
  observers_.push_back(Observer{observer, observer->HearsReplaceAsOne(), observer->HearsUpdates()});
  if (!observers_.back().replaceAsOne) ++split_replace_observers_;
  if (observers_.back().hearsUpdates) ++update_observers_;
  UpdateObserverShortcuts();
}

void GroupBase::UpdateObserverShortcuts() {
  first_observer_ = observers_.empty() ? nullptr : observers_[0].observer;
  more_observers_ = observers_.size() > 1;
  // A kept column forces this to null, because UpdateEntity's short way would leave the column
  // holding the old component.
  replace_observer_ = columns_.empty() && !observers_.empty() && split_replace_observers_ == 0 && update_observers_ == 0
                          ? observers_[0].observer
                          : nullptr;
}

void GroupBase::RemoveObserver(GroupObserver* observer) {
  auto it = std::find_if(observers_.begin(), observers_.end(), [&](const Observer& o) { return o.observer == observer; });
  if (it == observers_.end()) return;
  if (!it->replaceAsOne) --split_replace_observers_;
  if (it->hearsUpdates) --update_observers_;
  observers_.erase(it);
  UpdateObserverShortcuts();
}

void GroupBase::Reserve(size_t entities) {
  reserved_ = std::max(reserved_, entities);
  entities_.reserve(entities);
  slots_.reserve(entities);
  for (KeptColumn& c : columns_) c.items.reserve(entities);
  // Slot ids index positions_, so this covers ids below `entities`; a higher id still makes it
  // grow in InsertSlowly.
  if (positions_.size() < entities) positions_.resize(entities, -1);
  UpdateRoom();
}

std::string GroupBase::ToString() const { return "Group(" + matcher_.ToString() + ")"; }

// The same index with another derive is a separate column. Once a column exists, room_ is 0, which
// sends every insert and erase through the slow ways that maintain it.
bool GroupBase::KeepColumn(int index, Derive derive) {
  if (columnBase(index, derive)) return true;
  const auto& required = matcher_.allOfIndices();
  // Only an all-of index is sure to be present on every member, so each place in the column has a
  // component.
  if (std::find(required.begin(), required.end(), index) == required.end()) return false;
  KeptColumn& c = columns_.emplace_back(KeptColumn{index, derive, {}});
  c.items.reserve(std::max(reserved_, entities_.size()));
  for (Entity* e : entities_) c.items.push_back(c.Of(e->GetComponent(index)));
  UpdateRoom();
  UpdateObserverShortcuts();
  return true;
}

// Runs before the observers are told, so one that reads the column during a replace finds the new
// item.
void GroupBase::UpdateColumns(Entity& entity, int index, IComponent* current) {
  if (!ContainsEntity(&entity)) return;
  const auto at = static_cast<size_t>(positions_[static_cast<size_t>(entity.slotId())]);
  for (KeptColumn& c : columns_)
    if (c.index == index) c.items[at] = c.Of(current);
}

void GroupBase::UseOneWordIfItHoldsAll() {
  int word = -1;
  for (int k = 0; k < ComponentMask::kWords; ++k) {
    if ((all_.word(k) | any_.word(k) | none_.word(k)) == 0) continue;
    // one_word_ keeps its initial -1 here, so Matches compares the full masks.
    if (word >= 0) return;  // a second word
    word = k;
  }
  one_word_ = word < 0 ? 0 : word;
  one_all_ = all_.word(one_word_);
  one_none_ = none_.word(one_word_);
  // Without an any-of part the all-of part stands in for it (a word holding all of it is not
  // zero), so the test needs no branch; a matcher of none-of only takes the general test.
  one_any_ = has_any_ ? any_.word(one_word_) : one_all_;
  // With one_any_ at 0, the one-word test `(w & one_any_) != 0` could never pass, so such a group
  // would stay empty. A matcher naming no index ends here too.
  if (!has_any_ && one_all_ == 0) one_word_ = -1;
}

void GroupBase::InsertSlowly(Entity& entity) {
  const auto slot = static_cast<size_t>(entity.slotId());
  if (slot >= positions_.size()) GrowPositions(slot);
  positions_[slot] = static_cast<int>(entities_.size());
  entities_.push_back(&entity);
  slots_.push_back(static_cast<int>(slot));
  for (KeptColumn& c : columns_) c.items.push_back(c.Of(entity.GetComponent(c.index)));
  entity.member_bits_[member_word_] |= member_bit_;
  entity.RetainUntracked();
  snapshot_dirty_ = true;
  UpdateRoom();
}

// The columns go first because they need positions_[slot], which SwapRemoveSlot sets to -1. With
// members A, B, C, erasing A moves C's item to place 0, just as the member list then does.
void GroupBase::EraseSlowly(Entity& entity) {
  const auto slot = static_cast<size_t>(entity.slotId());
  for (KeptColumn& c : columns_) {
    c.items[static_cast<size_t>(positions_[slot])] = c.items.back();
    c.items.pop_back();
  }
  SwapRemoveSlot(entities_, slots_, positions_, slot);
  snapshot_dirty_ = true;
  entity.member_bits_[member_word_] &= ~member_bit_;
  entity.ReleaseHeld();
}

// Doubling keeps rising slot ids from resizing each time: with 64 entries, slot 64 gives 128,
// while slot 300 gives 301. New entries are -1, meaning not a member.
void GroupBase::GrowPositions(size_t slot) { positions_.resize(std::max(slot + 1, positions_.size() * 2), -1); }

void GroupBase::TellAdded(Entity& entity, int index, IComponent* component) {
  // The caller found an observer. The rest, and any the first adds meanwhile, are told out of
  // line, so that only the call's arguments are kept across it.
  first_observer_->OnEntityAdded(*this, entity, index, component);
  // Read after the first call, so an observer added during it is noticed.
  if (more_observers_) [[unlikely]]
    DispatchToObservers(GroupChange::Added, entity, index, component, 1);
}

void GroupBase::InsertSlowlyAndTell(Entity& entity, int index, IComponent* component) {
  InsertSlowly(entity);
  DispatchAdded(entity, index, component);
}

void GroupBase::EraseAndTell(Entity& entity, int index, IComponent* component) {
  Erase(entity);
  DispatchRemoved(entity, index, component);
}

// Loops by index and reads the size each round, since a callback that adds an observer may
// reallocate the vector.
void GroupBase::DispatchToObservers(GroupChange change, Entity& entity, int index, IComponent* component,
                                    size_t from) {
  if (change == GroupChange::Added) {
    for (size_t i = from; i < observers_.size(); ++i) observers_[i].observer->OnEntityAdded(*this, entity, index, component);
  } else {
    for (size_t i = from; i < observers_.size(); ++i) observers_[i].observer->OnEntityRemoved(*this, entity, index, component);
  }
}

// Reached when a column is kept, when an observer wants separate calls or updates, or when nobody
// observes.
void GroupBase::UpdateEntitySlowly(Entity& entity, int index, IComponent* previous, IComponent* current) {
  if (!columns_.empty()) UpdateColumns(entity, index, current);
  if (observers_.empty() || !ContainsEntity(&entity)) return;
  if (split_replace_observers_ == 0 && update_observers_ == 0) {
    ReplaceToObservers(entity, index, previous, current, 0);
    return;
  }
  UpdateObservers(entity, index, previous, current);
}

void GroupBase::ReplaceToObservers(Entity& entity, int index, IComponent* previous, IComponent* current,
                                   size_t from) {
  // Observers an observer adds meanwhile hear it too.
  for (size_t i = from; i < observers_.size(); ++i)
    observers_[i].observer->OnEntityReplaced(*this, entity, index, previous, current);
}

// Works in rounds over all observers: removals and one-call replaces, then additions, then
// updates. With a split observer A that hears updates and a one-call B that does not, the order is
// A removed, B replaced, A added, A updated.
void GroupBase::UpdateObservers(Entity& entity, int index, IComponent* previous, IComponent* current) {
  for (size_t i = 0; i < observers_.size(); ++i) {
    const Observer o = observers_[i];
    if (o.replaceAsOne)
      o.observer->OnEntityReplaced(*this, entity, index, previous, current);
    else
      o.observer->OnEntityRemoved(*this, entity, index, previous);
  }
  if (split_replace_observers_ > 0)
    for (size_t i = 0; i < observers_.size(); ++i)
      if (!observers_[i].replaceAsOne) observers_[i].observer->OnEntityAdded(*this, entity, index, current);
  if (update_observers_ > 0)
    for (size_t i = 0; i < observers_.size(); ++i)
      if (observers_[i].hearsUpdates) observers_[i].observer->OnEntityUpdated(*this, entity, index, previous, current);
}

// Repeating the call for a member, or passing a disabled or unmatched entity, changes nothing.
void GroupBase::AddEntitySilently(Entity& entity) {
  if (!ContainsEntity(&entity) && entity.isEnabled() && Matches(entity.componentMask())) Insert(entity);
}

void GroupBase::NotifyDestroyed() {
  std::vector<Observer> observers;
  // The list is emptied first, so an observer that calls RemoveObserver while being told finds no
  // entry and cannot disturb the loop.
  observers.swap(observers_);
  split_replace_observers_ = 0;
  update_observers_ = 0;
  UpdateObserverShortcuts();
  for (const Observer& o : observers) o.observer->OnGroupDestroyed(*this);
}

// Taking the last member each time means no other member has to move; observers hear nothing.
void GroupBase::RemoveAllSilently() {
  while (!entities_.empty()) Erase(*entities_.back());
}

Entity* GroupBase::SingleEntityBase() const {
  if (entities_.empty()) return nullptr;
  if (entities_.size() == 1) return entities_[0];
  std::string list;
  for (Entity* e : entities_) list += "\n - " + e->ToString();
  throw EcsError("Cannot get the single entity from " + ToString() + "!\nGroup contains " +
                     std::to_string(entities_.size()) + " entities:" + list,
                 "Make sure that at most one entity matches the group.");
}

std::shared_ptr<const std::vector<Entity*>> GroupBase::SnapshotBase() {
  // Inserts and erases set the dirty flag, a component replace does not, so callers share one
  // buffer while membership stays the same.
  if (snapshot_ && !snapshot_dirty_) return snapshot_;
  // Dropping this reference lets the current buffer fall to a count of 1 when no caller holds it;
  // otherwise it could not be reused below.
  snapshot_.reset();
  // A buffer held only here (by the list and not by a caller) is free.
  for (auto& buffer : snapshots_)
    if (buffer.use_count() == 1) {
      snapshot_ = buffer;
      break;
    }
  if (!snapshot_) {
    snapshot_ = std::make_shared<std::vector<Entity*>>();
    snapshot_->reserve(std::max(reserved_, entities_.size()));
    // Callers rarely hold more than a few snapshots at once; beyond that they are not kept.
    if (snapshots_.size() < 4) snapshots_.push_back(snapshot_);
  }
  // Only a new buffer or one no caller holds is overwritten, so snapshots already handed out keep
  // their contents.
  snapshot_->assign(entities_.begin(), entities_.end());
  snapshot_dirty_ = false;
  return snapshot_;
}

}  // namespace engine::ecs
