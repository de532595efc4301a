// A translation unit for targets that are made only of static layers.
