#pragma once
// A movie keeps decoding every frame even while nobody can see its label: the twenty
// start-up animations of the options panel would cost a few per cent of a core for
// the whole session, the panel being closed nearly all the time.
class QLabel;
class QMovie;

namespace kv
{

// Holds movie paused while label is hidden, by itself or with a window or panel it sits
// in, and lets it run on when the label shows again. A pause someone else made is left
// alone.
void playWhileShown(QLabel *label, QMovie *movie);

} // namespace kv
