#pragma once
// A helper started as root leaves root for a user and group of its own, which no other
// process of the machine runs as: the kernel then lets it read no other process's
// environment, memory, descriptors or maps through /proc (they take the same user),
// whatever Landlock the kernel has. nobody, the user such programs usually take, is
// shared by every program that takes it, each able to read the others' /proc files.

namespace kvweb
{

// Takes the helper's own user and group, with no supplementary group, and returns true;
// false, the helper still root, where there is none to take (every candidate in use or
// listed) or the kernel refuses the id (a user namespace that maps too few). Called as
// root, with the capabilities to change user, while the helper is one thread.
bool takeOwnUser();

} // namespace kvweb
